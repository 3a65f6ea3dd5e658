#pragma once

// What a tween moves. The runner owns the timing (delay, duration, ease); a driver only turns
// progress into values. Implement one to tween something the ready-made helpers do not cover,
// and start it with TweenRunner::Start.

namespace rr {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Called once when the tween starts, after its delay: read the start value here.
    virtual void Begin() = 0;
    // `progress` is the linear progress in [0, 1), `eased` its eased value (Back and Elastic
    // curves take it outside 0..1).
    virtual void Apply(float progress, float eased) = 0;
    // Called once instead of the last Apply when the tween completes: set the exact end value.
    virtual void Finish() = 0;
};

}  // namespace rr
