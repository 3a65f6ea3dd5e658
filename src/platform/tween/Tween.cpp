#include "platform/tween/Tween.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/tween/TweenDriver.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/TweenState.hpp"

namespace rr {

Tween& Tween::SetEase(Ease ease) {
    if (state_)
        state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_ && !state_->started)
        state_->delay = FrameClock::ToTicks(static_cast<double>(seconds));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A completion set after the end is dropped without being run, whereas OnEnd calls a late
    // listener at once.
    if (state_ && !state_->ended)
        state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Link(std::weak_ptr<const void> lifetime) {
    if (state_) {
        state_->lifetime = std::move(lifetime);
        // An empty weak_ptr also reports itself expired, so this flag tells a tween that was never
        // linked from one whose object is gone.
        state_->linked = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_)
        return;
    // Kept alive locally: a callback may reset this very handle.
    std::shared_ptr<TweenState> keep = state_;
    keep->End(complete);
}

bool Tween::IsActive() const {
    return state_ && !state_->ended;
}

bool Tween::IsCompleted() const {
    return state_ && state_->completed;
}

void Tween::OnEnd(std::function<void(bool completed)> listener) {
    // Calling an empty std::function throws, so an empty listener is turned away before it can be
    // called or stored.
    if (!listener)
        return;
    if (!state_) {
        listener(false);
    } else if (state_->ended) {
        listener(state_->completed);
    } else {
        state_->onEnd.push_back(std::move(listener));
    }
}

namespace {

// Adds the truncated distance to the start: from 10 to 20 at 0.37 the distance 3.7 becomes 3 and
// the result is 13. Eased values beyond 0..1 can push past the type, so the result is held between
// lo and hi.
template <class I>
I LerpWhole(I start, I end, float eased) {
    constexpr I lo = std::numeric_limits<I>::min();
    constexpr I hi = std::numeric_limits<I>::max();
    // The distance exactly where it fits in 64 bits (large totals keep their low digits),
    // else in double.
    std::int64_t distance = 0;
    const double span = __builtin_sub_overflow(static_cast<std::int64_t>(end),
                                               static_cast<std::int64_t>(start), &distance)
                            ? static_cast<double>(end) - static_cast<double>(start)
                            : static_cast<double>(distance);
    const double covered = std::trunc(span * eased);
    // Casting a double outside the 64-bit range is undefined, so distances of 9.0e18 or more, just
    // short of 2^63, stop here. The negated test also catches NaN, which gives lo.
    if (!(std::abs(covered) < 9.0e18))
        return covered > 0.0 ? hi : lo;
    std::int64_t value = 0;
    if (__builtin_add_overflow(static_cast<std::int64_t>(start), static_cast<std::int64_t>(covered),
                               &value)) {
        return covered > 0.0 ? hi : lo;
    }
    if (value < static_cast<std::int64_t>(lo))
        return lo;
    // Matters for int: 2,000,000,000 towards 2,147,483,647 at 1.1 comes to about 2,162,000,000 and
    // gives hi.
    if (value > static_cast<std::int64_t>(hi))
        return hi;
    return static_cast<I>(value);
}

// At e = 1 rounding can make this miss b slightly, so an exact end value has to come from Finish.
float Lerp(float a, float b, float e) {
    return a + (b - a) * e;
}
int Lerp(int a, int b, float e) {
    return LerpWhole(a, b, e);
}
std::int64_t Lerp(std::int64_t a, std::int64_t b, float e) {
    return LerpWhole(a, b, e);
}
Vec2 Lerp(Vec2 a, Vec2 b, float e) {
    return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e)};
}
Vec3 Lerp(Vec3 a, Vec3 b, float e) {
    return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
}
Color Lerp(Color a, Color b, float e) {
    return {Lerp(a.r, b.r, e), Lerp(a.g, b.g, e), Lerp(a.b, b.b, e), Lerp(a.a, b.a, e)};
}

// A driver of a value read through `getter` when the tween begins and written through
// `setter` on every step; either may be empty (then nothing is read or written).
template <class T>
class AccessorDriver : public TweenDriver {
public:
    AccessorDriver(std::function<T()> getter, std::function<void(T)> setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {}
    void Begin() override {
        // Read here and not in the constructor, so a delayed tween starts from the value as it is
        // then. Without a getter start_ stays value-initialised, 0 for a float.
        if (getter_)
            start_ = getter_();
    }

protected:
    void Set(T value) {
        if (setter_)
            setter_(value);
    }
    T start_{};

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

template <class T>
class ValueDriver final : public AccessorDriver<T> {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : AccessorDriver<T>(std::move(getter), std::move(setter)), end_(end) {}
    void Apply(float, float eased) override { this->Set(Lerp(this->start_, end_, eased)); }
    void Finish() override { this->Set(end_); }

private:
    T end_;
};

class JumpDriver final : public AccessorDriver<Vec3> {
public:
    JumpDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
               float power, int jumps)
        : AccessorDriver(std::move(getter), std::move(setter)),
          end_(end),
          power_(power),
          jumps_(jumps < 1 ? 1 : jumps) {}
    void Apply(float, float eased) override {
        Vec3 at = Lerp(start_, end_, eased);
        const float hops = eased * static_cast<float>(jumps_);
        // Using floor rather than truncation keeps f in 0..1 even when a Back or Elastic ease
        // makes hops negative: -0.1 gives 0.9.
        const float f = hops - std::floor(hops);  // progress within the current hop
        // A parabola that is 0 at both ends of a hop and peaks at power_ in the middle: with 2
        // jumps, eased 0.25 gives hops 0.5, f 0.5 and a lift of 4 * 0.5 * 0.5 = 1 times power_.
        at.y += power_ * 4.0f * f * (1.0f - f);
        Set(at);
    }
    void Finish() override { Set(end_); }

private:
    Vec3 end_;
    float power_;
    int jumps_;
};

class PunchDriver final : public AccessorDriver<Vec3> {
public:
    PunchDriver(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                int vibrato, float elasticity)
        : AccessorDriver(std::move(getter), std::move(setter)),
          punch_(punch),
          swings_(vibrato < 1 ? 1 : vibrato),
          elasticity_(elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity)) {}
    void Apply(float, float eased) override {
        // Held to 0..1, so an overshooting ease cannot give a negative phase or one past the last
        // swing.
        const float p = eased < 0.0f ? 0.0f : (eased > 1.0f ? 1.0f : eased);
        const float phase = p * static_cast<float>(swings_);
        const int swing = static_cast<int>(phase);
        float k = 0.0f;
        if (swing < swings_) {
            const float size = 1.0f - static_cast<float>(swing) / static_cast<float>(swings_);
            const float side = swing % 2 == 0 ? 1.0f : -elasticity_;
            // Each swing is half a sine wave, about 0 at both ends, so the change of size and side
            // between swings makes no visible jump. With 10 swings, p = 0.15 gives phase 1.5,
            // swing 1, size 0.9 and k = -0.9 * elasticity_.
            k = size * side * std::sin(3.14159265f * (phase - static_cast<float>(swing)));
        }
        Set(Vec3{start_.x + punch_.x * k, start_.y + punch_.y * k, start_.z + punch_.z * k});
    }
    void Finish() override { Set(start_); }

private:
    Vec3 punch_;
    int swings_;
    float elasticity_;
};

}  // namespace

template <class T>
Tween TweenTo(TweenRunner& runner, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
    return runner.Start(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
                        duration);
}

// The template body is visible only in this file, so a further type needs an instantiation here,
// its extern declaration in the header and a Lerp overload.
template Tween TweenTo<float>(TweenRunner&, std::function<float()>, std::function<void(float)>,
                              float, float);
template Tween TweenTo<int>(TweenRunner&, std::function<int()>, std::function<void(int)>, int,
                            float);
template Tween TweenTo<std::int64_t>(TweenRunner&, std::function<std::int64_t()>,
                                     std::function<void(std::int64_t)>, std::int64_t, float);
template Tween TweenTo<Vec2>(TweenRunner&, std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                             float);
template Tween TweenTo<Vec3>(TweenRunner&, std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                             float);
template Tween TweenTo<Color>(TweenRunner&, std::function<Color()>, std::function<void(Color)>,
                              Color, float);

Tween Jump(TweenRunner& runner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
           Vec3 end, float jumpPower, int numJumps, float duration) {
    return runner.Start(std::make_unique<JumpDriver>(std::move(getter), std::move(setter), end,
                                                     jumpPower, numJumps),
                        duration);
}

Tween Punch(TweenRunner& runner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
            Vec3 punch, float duration, int vibrato, float elasticity) {
    // No end value is passed, because the driver finishes on the start it read in Begin.
    return runner.Start(std::make_unique<PunchDriver>(std::move(getter), std::move(setter), punch,
                                                      vibrato, elasticity),
                        duration);
}

}  // namespace rr
