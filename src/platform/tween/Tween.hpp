#pragma once

// Tween handles and the ready-made tweens of values, jumps and punches.
//
//   TweenTo<Vec3>(runner, getter, setter, target, 0.5f).SetEase(Ease::Linear).SetDelay(0.1f);
//
// Timing, on the runner's frame clock: a tween counts from the clock's origin when it is made
// (the frame's time, or the moment the wait, tween or delayed value that led to it fell due).
// With delay s and duration d it reads its start value in the first Update whose time is at or
// after its start + s, and reaches its end value and runs its completion in the first Update
// whose time is at or after its start + s + d. In a running game that is the rule over the
// frame loop (Engine.hpp, "Time").

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/Math.hpp"
#include "platform/tween/Ease.hpp"

namespace rr {

class TweenRunner;
struct TweenState;

// A cheap, copyable handle to one tween. A default-constructed handle is null and every
// operation on it does nothing (queries answer false). Setters return the handle for chaining;
// set ease and delay before the next Update of the runner, which is when the tween starts.
class Tween {
public:
    Tween() = default;

    // The curve from now on (default OutQuad).
    Tween& SetEase(Ease ease);
    // Seconds to wait before the tween starts; only effective while it has not started.
    Tween& SetDelay(float seconds);
    // Runs once when the tween reaches its end (or is killed with complete = true). Replaces
    // an earlier completion of this tween.
    Tween& OnComplete(std::function<void()> callback);
    // Ties the tween to an object's life: once `lifetime` has expired the tween stops quietly,
    // with no further setter call and no completion (its end listeners still hear `false`).
    Tween& Link(std::weak_ptr<const void> lifetime);

    // Stops the tween. By default without completing it (the value stays where it is); with
    // `complete` it jumps to the end value and runs the completion. Nothing once it has ended.
    void Kill(bool complete = false);
    // True from creation until it ends for any reason.
    bool IsActive() const;
    // True once it reached its end (or was killed with complete = true).
    bool IsCompleted() const;
    // `listener` runs once when the tween ends for any reason (completed, killed, unlinked,
    // runner cleared), after the completion, with whether it completed. Runs at once if the
    // tween has already ended, and with `false` on a null handle.
    void OnEnd(std::function<void(bool completed)> listener);

    explicit operator bool() const { return state_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.state_ == b.state_; }

private:
    friend class TweenRunner;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    std::shared_ptr<TweenState> state_;
};

// Tweens a value from what `getter` returns when the tween starts (after its delay) to `end`.
// Instantiated for float, int, std::int64_t, Vec2, Vec3 and Color (per component, not clamped,
// so Back and Elastic curves overshoot colours too). Integers move in whole numbers: the
// distance covered so far is truncated toward zero, so a count from 0 to 100 shows 99 until the
// very end and a count down from 100 to 0 shows 1 until the end; the end value is exact.
template <class T>
Tween TweenTo(TweenRunner& runner, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T end, float duration);

extern template Tween TweenTo<float>(TweenRunner&, std::function<float()>,
                                     std::function<void(float)>, float, float);
extern template Tween TweenTo<int>(TweenRunner&, std::function<int()>, std::function<void(int)>,
                                   int, float);
extern template Tween TweenTo<std::int64_t>(TweenRunner&, std::function<std::int64_t()>,
                                            std::function<void(std::int64_t)>, std::int64_t, float);
extern template Tween TweenTo<Vec2>(TweenRunner&, std::function<Vec2()>, std::function<void(Vec2)>,
                                    Vec2, float);
extern template Tween TweenTo<Vec3>(TweenRunner&, std::function<Vec3()>, std::function<void(Vec3)>,
                                    Vec3, float);
extern template Tween TweenTo<Color>(TweenRunner&, std::function<Color()>,
                                     std::function<void(Color)>, Color, float);

// Moves from the start value to `end` while hopping `numJumps` times (at least 1) on the y axis,
// each hop `jumpPower` high. The ease shapes the progress of the whole motion.
Tween Jump(TweenRunner& runner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
           Vec3 end, float jumpPower, int numJumps, float duration);

// Shakes around the start value: first towards start + `punch`, then back and forth `vibrato`
// swings in all (at least 1), the swings away from `punch` scaled by `elasticity` (0..1), the
// size falling linearly to nothing. Ends exactly at the start value.
Tween Punch(TweenRunner& runner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
            Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace rr
