#pragma once

// Owns and advances running tweens on a frame clock. One runner per scene, on the scene's clock:
// clearing it (or destroying it) ends every tween it holds without completing them.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/FrameClock.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class TweenDriver;
struct TweenState;

class TweenRunner {
public:
    // A runner on a clock of its own, which Update(dt) moves on.
    TweenRunner();
    // A runner on a clock its owner moves on (a scene's), before each Update().
    explicit TweenRunner(FrameClock& clock);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Brings every tween to the clock's time. Tweens made during an Update get theirs in the
    // next one; those made by the completion or end listeners of a tween that completed count
    // from its nominal end (the clock's origin while they run), so a chain of tweens keeps to
    // its schedule. Allocates nothing unless a tween starts or ends.
    void Update();
    // For a runner on its own clock: moves the clock on by `dt` seconds (to the nearest tick),
    // then Update(). On a shared clock, only Update().
    void Update(float dt);
    // Ends every tween without completing it (end listeners hear `false`).
    void Clear();
    // Tweens that have not ended yet, those waiting for their first Update included.
    std::size_t Active() const;

    // Starts a tween of `driver` over `duration` seconds (negative counts as 0).
    Tween Start(std::unique_ptr<TweenDriver> driver, float duration);

private:
    std::unique_ptr<FrameClock> ownClock_;
    FrameClock* clock_;
    std::vector<std::shared_ptr<TweenState>> active_;
    std::vector<std::shared_ptr<TweenState>> pending_;
    bool updating_ = false;
    bool closing_ = false;
};

}  // namespace rr
