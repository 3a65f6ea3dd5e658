/*
 * Turns progress into eased progress in two layers. The public entry settles NaN and both ends of
 * the range itself, then passes progress strictly between 0 and 1 to a switch that works in double
 * and picks one formula per curve. The power curves share helpers that take the exponent, and the
 * bounce curves are all built from one outward function. Nothing is stored, so a result depends on
 * the arguments alone.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>

namespace rr {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // overshoot of the Back curves (about 10 %)
// The in-out form squeezes each Back curve into half the time and half the height, so it uses a
// larger constant, about 2.59.
constexpr double kBackInOut = kBack * 1.525;

double PowerIn(double t, int power) {
    double r = 1.0;
    for (int i = 0; i < power; ++i)
        r *= t;
    return r;
}

double PowerOut(double t, int power) {
    return 1.0 - PowerIn(1.0 - t, power);
}

// Each half runs its shape at double speed and half height, and the two meet at 0.5. With power 2,
// t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double PowerInOut(double t, int power) {
    return t < 0.5 ? PowerIn(2.0 * t, power) / 2.0 : 1.0 - PowerIn(2.0 - 2.0 * t, power) / 2.0;
}

// Four parabolas of the same steepness, each shifted to its own lowest point. Because n equals d *
// d, neighbouring arcs meet at 1: at t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 +
// 0.9375.
double BounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        case Ease::InExpo:
            // The formula itself gives 2^-10, about 0.001, at t = 0; the exact 0 comes from
            // EaseEvaluate.
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t)) + 1.0) / 2.0;
        case Ease::InElastic: {
            // One sine wave is 3 long in units of 10 * t, so it repeats every 0.3 of progress. The
            // 10.75 offset puts the sine at -1 when t = 1, so the curve lands on 1.
            constexpr double c = 2.0 * kPi / 3.0;
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * c);
        }
        case Ease::OutElastic: {
            constexpr double c = 2.0 * kPi / 3.0;
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * c) + 1.0;
        }
        case Ease::InOutElastic: {
            constexpr double c = 2.0 * kPi / 4.5;
            const double s = std::sin((20.0 * t - 11.125) * c);
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                           : std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
        }
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const double u = 2.0 * t;
            return t < 0.5
                       ? u * u * ((kBackInOut + 1.0) * u - kBackInOut) / 2.0
                       : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        }
        case Ease::InBounce:
            return 1.0 - BounceOut(1.0 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * t)) / 2.0
                           : (1.0 + BounceOut(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only when ease holds a value outside the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    // NaN and everything at or below 0 is the start; the curves' formulas do not all hit the
    // endpoints exactly in floating point, so both ends are pinned here.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return static_cast<float>(Evaluate(ease, static_cast<double>(t)));
}

}  // namespace rr
