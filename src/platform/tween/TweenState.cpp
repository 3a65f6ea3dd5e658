#include "platform/tween/TweenState.hpp"

#include <utility>

namespace rr {

void TweenState::End(bool complete) {
    if (ended)
        return;
    // Marked first, so that a setter or callback that kills this tween again does nothing.
    ended = true;
    if (complete && !LifetimeExpired()) {
        if (!started) {
            started = true;
            driver->Begin();
        }
        driver->Finish();
        completed = true;
        if (onComplete) {
            // Moved out: the callback may drop the last handle or start other tweens.
            std::function<void()> callback = std::move(onComplete);
            callback();
        }
    }
    std::vector<std::function<void(bool)>> listeners = std::move(onEnd);
    onEnd.clear();
    for (auto& listener : listeners)
        listener(completed);
}

}  // namespace rr
