#pragma once

// The shared state behind Tween handles. Internal to the tween facility: the runner keeps the
// states of its running tweens, handles keep the states they point at, so a handle stays safe
// after its runner is gone.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/FrameClock.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenDriver.hpp"

namespace rr {

struct TweenState {
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onComplete;
    std::vector<std::function<void(bool)>> onEnd;
    std::weak_ptr<const void> lifetime;
    bool linked = false;
    Ease ease = Ease::OutQuad;
    Ticks start = 0;  // the moment its delay began
    Ticks delay = 0;
    Ticks duration = 0;
    bool started = false;
    bool ended = false;
    bool completed = false;

    bool LifetimeExpired() const { return linked && lifetime.expired(); }
    // Ends the tween: with `complete` it sets the end value (starting it first if it had not
    // started) and runs the completion; then the end listeners. Does nothing once ended.
    // A tween whose linked lifetime has expired ends quietly whatever `complete` says.
    void End(bool complete);
};

}  // namespace rr
