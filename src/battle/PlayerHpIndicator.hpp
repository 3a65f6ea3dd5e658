#pragma once

// A stand-alone hero hit-point bar for scenes outside the battle loop.

#include <memory>

#include "platform/rx/CompositeDisposable.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class AnimatingIndicator;
class PlayerViewModel;

class PlayerHpIndicator : public Component {
public:
    // Set by the scene.
    AnimatingIndicator* hpIndicator = nullptr;

    // Moves this object to the top level (keeping its placement) and follows the hero's
    // hit points for as long as this object lives.
    void SetData(const std::shared_ptr<PlayerViewModel>& player);

    void OnDestroy() override { disposable.Dispose(); }

private:
    CompositeDisposable disposable;
};

}  // namespace rr
