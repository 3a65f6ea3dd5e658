#include "platform/ads/VideoForComponent.hpp"

#include <memory>
#include <utility>

#include "platform/scene/Component.hpp"
#include "platform/services/GameServices.hpp"

namespace rr {

void ShowVideoFor(const Component& owner, std::function<void(ShowResult)> onResult) {
    std::weak_ptr<const void> life = owner.Lifetime();
    GameServices::RewardedVideoService().Show(
        [life = std::move(life), onResult = std::move(onResult)](ShowResult result) {
            if (!life.expired())
                onResult(result);
        });
}

}  // namespace rr
