#pragma once

// Easing curves as plain functions of normalised progress, kept apart from interpolation so
// each curve can be checked on its own.

namespace rr {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased value of progress `t`. `t` is clamped to 0..1; every curve gives exactly 0 at 0 and
// exactly 1 at 1. Back and Elastic leave 0..1 in between (overshoot), the others stay inside.
float EaseEvaluate(Ease ease, float t);

}  // namespace rr
