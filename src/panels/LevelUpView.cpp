#include "panels/LevelUpView.hpp"

#include <stdexcept>
#include <utility>

#include "panels/LevelUpCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "records/PlayerData.hpp"

namespace rr {

Routine LevelUpView::Play(PlayerData beforePlayerData, PlayerData afterPlayerData) {
    LevelUpCell* cell = gameObject().GetComponent<LevelUpCell>();
    if (cell == nullptr)
        throw std::logic_error("LevelUpView on \"" + gameObject().name() +
                               "\": the object has no LevelUpCell");
    const Vec3 rest = RaiseFrame();
    // Filled before the slide, so the frame never comes in with old numbers.
    cell->SetInitial(beforePlayerData);
    co_await SlideIn(rest);
    co_await cell->PlayAnimation(std::move(beforePlayerData), std::move(afterPlayerData));
    co_await SlideOut();
}

}  // namespace rr
