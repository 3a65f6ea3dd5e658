/*
 * Checks the easing curves, which map a progress from 0 to 1 onto an eased value. One table of
 * curves drives the tests of end points and overshoot; separate lists cover values at known points
 * and the symmetry of the in-out curves. Failures print the curve as its number in the enum.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.hpp"

namespace rr {
namespace {

// The order must match the enum's values, because the overshoot test finds OutBack's entry by
// casting the enum to an index. A curve left out here is not covered by the end point and
// overshoot tests.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (Ease ease : kAll) {
        const int id = static_cast<int>(ease);
        // Exact equality is intended: a tween that has finished must land on its end value without
        // a rounding remainder.
        EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f) << id;
        EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f) << id;
        EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f) << id;
        EXPECT_EQ(EaseEvaluate(ease, 2.0f), 1.0f) << id;
        // NaN compares false with everything, so a clamp made of plain less-than and greater-than
        // tests would let it through.
        EXPECT_EQ(EaseEvaluate(ease, std::nanf("")), 0.0f) << id;
        // No jump at either end: a frame just inside the range is close to the endpoint.
        EXPECT_NEAR(EaseEvaluate(ease, 1e-6f), 0.0f, 0.01f) << id;
        // The tolerance leaves room for steep ends: InCirc at this point is still about 0.0014
        // short of 1.
        EXPECT_NEAR(EaseEvaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f) << id;
    }
}

TEST(Ease, KnownPointsOfTheCurves) {
    struct Point {
        Ease ease;
        float t;
        float value;
    };
    // The values follow from the formulas. InOutQuad at 0.25 is 2 x 0.0625 = 0.125, InCirc at 0.6
    // is 1 - sqrt(1 - 0.36) = 0.2, and InExpo at 0.5 is 2^-5 = 0.03125. An In curve is its Out
    // curve mirrored, so InBounce at 0.5 is 1 - 0.765625.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(EaseEvaluate(p.ease, p.t), p.value, 1e-5f)
            << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(Ease, BackAndElasticOvershootOthersStayInside) {
    float lowest[std::size(kAll)];
    float highest[std::size(kAll)];
    for (std::size_t i = 0; i < std::size(kAll); ++i) {
        // Starting from 0 and 1 means that only a value outside the range can move either bound.
        lowest[i] = 0.0f;
        highest[i] = 1.0f;
        for (int step = 1; step < 1000; ++step) {
            const float v = EaseEvaluate(kAll[i], static_cast<float>(step) / 1000.0f);
            lowest[i] = std::min(lowest[i], v);
            highest[i] = std::max(highest[i], v);
        }
    }
    for (std::size_t i = 0; i < std::size(kAll); ++i) {
        const Ease e = kAll[i];
        const bool in = e == Ease::InBack || e == Ease::InElastic;
        const bool out = e == Ease::OutBack || e == Ease::OutElastic;
        const bool both = e == Ease::InOutBack || e == Ease::InOutElastic;
        // Compares in both directions: the named curves must leave the range, and the others must
        // not. In curves dip below 0, Out curves pass 1, and the in-out forms do both.
        EXPECT_EQ(lowest[i] < -0.01f, in || both) << static_cast<int>(e);
        EXPECT_EQ(highest[i] > 1.01f, out || both) << static_cast<int>(e);
    }
    // Back overshoots by about ten per cent.
    EXPECT_NEAR(highest[static_cast<int>(Ease::OutBack)], 1.1f, 0.005f);
}

TEST(Ease, InOutCurvesAreSymmetric) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                   Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                   Ease::InOutBounce, Ease::InOutElastic}) {
        // Each time is compared with its mirror, for example 0.1 with 0.9: the two values must add
        // up to 1.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) {
            EXPECT_NEAR(EaseEvaluate(e, t), 1.0f - EaseEvaluate(e, 1.0f - t), 1e-5f)
                << static_cast<int>(e) << " at " << t;
        }
    }
}

}  // namespace
}  // namespace rr
