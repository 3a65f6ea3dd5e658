#include "records/BattleParameter.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "records/BattleParameterGrowRate.hpp"
#include "records/MathfEx.hpp"

namespace rr {
namespace {

TEST(BattleParameter, StrengthHalvesMaxHpByTruncationAndWraps) {
    const struct {
        BattleParameter p;
        std::int32_t strength;
    } cases[] = {
        {BattleParameter(101, 10, 8, 5, 4), 77},
        {BattleParameter(0, 0, 0, 0, 0), 0},
        {BattleParameter(1, 0, 0, 0, 0), 0},
        {BattleParameter(-3, 0, 0, 0, 0), -1},                 // -1.5 truncates toward zero
        {BattleParameter(INT32_MAX, 0, 0, 0, 0), 1073741824},  // the float rounds up to 2^31
        {BattleParameter(0, INT32_MAX, 1, 0, 0), INT32_MIN},
        {BattleParameter(0, INT32_MIN, -1, 0, 0), INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.p.Strength(), c.strength) << c.p.MaxHp() << " " << c.p.Attack();
    }
}

TEST(BattleParameter, SumsAndProductsWrapComponentByComponent) {
    const BattleParameter a(1, 2, 3, 4, INT32_MAX);
    const BattleParameter b(10, 20, 30, 40, 1);
    EXPECT_EQ(a + b, BattleParameter(11, 22, 33, 44, INT32_MIN));
    EXPECT_EQ(3 * BattleParameter(1, -2, 0, 1000000000, 7),
              BattleParameter(3, -6, 0, -1294967296, 21));
    EXPECT_EQ(0 * a, BattleParameter());
}

TEST(BattleParameterGrowRate, LevelTimesRateIsFlooredPerComponent) {
    const BattleParameterGrowRate rate(2.5f, 0.5f, -0.5f, 1.0f / 3.0f, 0.0f);
    const struct {
        std::int32_t level;
        BattleParameter added;
    } cases[] = {
        {1, BattleParameter(2, 0, -1, 0, 0)}, {2, BattleParameter(5, 1, -1, 0, 0)},
        {3, BattleParameter(7, 1, -2, 1, 0)}, {4, BattleParameter(10, 2, -2, 1, 0)},
        {0, BattleParameter(0, 0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleParameter() + c.level * rate, c.added) << c.level;
        EXPECT_EQ(c.level * rate + BattleParameter(1, 1, 1, 1, 1),
                  c.added + BattleParameter(1, 1, 1, 1, 1))
            << c.level;
    }
}

TEST(MathfEx, ClampsAndConvertsWithoutUndefinedBehaviour) {
    EXPECT_EQ(MathfEx::Clamp0toIntMax(-1), 0);
    EXPECT_EQ(MathfEx::Clamp0toIntMax(INT32_MIN), 0);
    EXPECT_EQ(MathfEx::Clamp0toIntMax(0), 0);
    EXPECT_EQ(MathfEx::Clamp0toIntMax(INT32_MAX), INT32_MAX);
    const struct {
        float value;
        std::int32_t floor;
        std::int32_t trunc;
    } cases[] = {
        {7.5f, 7, 7},
        {-7.5f, -8, -7},
        {-0.0f, 0, 0},
        {3e9f, INT32_MAX, INT32_MAX},
        {-3e9f, INT32_MIN, INT32_MIN},
        {std::numeric_limits<float>::infinity(), INT32_MAX, INT32_MAX},
        {std::nanf(""), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathfEx::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(MathfEx::TruncateToInt(c.value), c.trunc) << c.value;
    }
}

}  // namespace
}  // namespace rr
