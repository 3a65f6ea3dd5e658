#pragma once

// Owns and advances running tweens. One runner per scene: clearing it (or destroying it) ends
// every tween it holds without completing them.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/Tween.hpp"

namespace rr {

class TweenDriver;
struct TweenState;

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Advances every tween by `dt` seconds. Tweens made during an Update begin with the next
    // one; those made by the completion or end listeners of a tween that finished this Update
    // start with its overshoot already elapsed, so a chain of tweens keeps to its schedule.
    // Allocates nothing unless a tween starts or ends.
    void Update(float dt);
    // Ends every tween without completing it (end listeners hear `false`).
    void Clear();
    // Tweens that have not ended yet, those waiting for their first Update included.
    std::size_t Active() const;

    // Starts a tween of `driver` over `duration` seconds (negative counts as 0).
    Tween Start(std::unique_ptr<TweenDriver> driver, float duration);

private:
    std::vector<std::shared_ptr<TweenState>> active_;
    std::vector<std::shared_ptr<TweenState>> pending_;
    bool updating_ = false;
    bool closing_ = false;
    double carry_ = 0.0;
};

}  // namespace rr
