#include "records/LevelData.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "records/LevelDataCalculator.hpp"
#include "records/OpeningQuest.hpp"

namespace rr {
namespace {

TEST(LevelData, SnapshotsOfTotals) {
    const struct {
        std::int64_t total;
        std::int32_t level;
        std::int64_t remain;
        float ratio;
    } cases[] = {
        {0, 0, 1, 0.0f},
        {1, 1, 7, 0.0f},
        {7, 1, 1, 6.0f / 7.0f},
        {8, 2, 19, 0.0f},
        {26, 2, 1, 18.0f / 19.0f},
        {27, 3, 37, 0.0f},
        {64, 4, 61, 0.0f},
        {125, 5, 91, 0.0f},
        {999999, 99, 1, 29700.0f / 29701.0f},
        {1000000, 100, 30301, 0.0f},
        {-5, 0, 6, 0.0f},
    };
    for (const auto& c : cases) {
        const LevelData d(c.total);
        EXPECT_EQ(d.TotalExperience(), c.total);
        EXPECT_EQ(d.Level(), c.level) << c.total;
        EXPECT_EQ(d.RemainLevelUpExperience(), c.remain) << c.total;
        EXPECT_FLOAT_EQ(d.CurrentLevelExperienceRatio(), c.ratio) << c.total;
    }
}

TEST(LevelData, TheRatioIsComputedFromFloatsAndClamped) {
    // Near 2^24 the float conversions round: total and L^3 become equal floats.
    const std::int64_t start = LevelDataCalculator::CalculateNeedExperience(300);  // 27000000
    EXPECT_EQ(LevelData(start + 1).CurrentLevelExperienceRatio(), 0.0f);
    const float r = LevelData(start + 135451).CurrentLevelExperienceRatio();
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 1.0f);
}

TEST(LevelData, FromLevelStartsAtTheCube) {
    const LevelData d = LevelData::FromLevel(3);
    EXPECT_EQ(d.TotalExperience(), 27);
    EXPECT_EQ(d.Level(), 3);
    EXPECT_EQ(d.RemainLevelUpExperience(), 37);
    EXPECT_EQ(LevelData::FromLevel(0).Level(), 0);
}

TEST(LevelDataCalculator, CubesAndSpans) {
    EXPECT_EQ(LevelDataCalculator::CalculateNeedExperience(4), 64);
    EXPECT_EQ(LevelDataCalculator::CalculateNeedExperience(1000000), 1000000000000000000);
    EXPECT_EQ(LevelDataCalculator::CalculateNeedLevelUp1Experience(1), 7);
    EXPECT_EQ(LevelDataCalculator::CalculateNeedLevelUp1Experience(0), 1);
    EXPECT_EQ(LevelDataCalculator::CalculateNeedLevelUp1Experience(10), 331);
}

TEST(LevelDataCalculator, DecisionLevelAgreesWithAnUpwardScan) {
    std::int32_t scanned = 0;
    for (std::int64_t total = 0; total <= 200000; ++total) {
        while ((static_cast<std::int64_t>(scanned) + 1) * (scanned + 1) * (scanned + 1) <= total) {
            ++scanned;
        }
        ASSERT_EQ(LevelDataCalculator::DecisionLevel(total), scanned) << total;
    }
    // Around large cubes, where a floating cube root is off by one.
    for (std::int64_t l : {1000LL, 99999LL, 1234567LL, 2097150LL}) {
        const std::int64_t cube = l * l * l;
        EXPECT_EQ(LevelDataCalculator::DecisionLevel(cube - 1), l - 1) << l;
        EXPECT_EQ(LevelDataCalculator::DecisionLevel(cube), l) << l;
        EXPECT_EQ(LevelDataCalculator::DecisionLevel(cube + 1), l) << l;
    }
}

TEST(LevelDataCalculator, TheTopOfThe64BitRangeHasALevelAndAPositiveRemainder) {
    const LevelData d(INT64_MAX);
    EXPECT_EQ(d.Level(), 2097151);
    EXPECT_EQ(d.RemainLevelUpExperience(), 1);  // 2^63 - (2^63 - 1)
    EXPECT_GE(d.CurrentLevelExperienceRatio(), 0.0f);
    EXPECT_LE(d.CurrentLevelExperienceRatio(), 1.0f);
}

TEST(LevelDataCalculator, AQuestCanGainSeveralLevelsAtOnce) {
    const OpeningQuest quest("Sprites/Road", 0, 26, {});
    const LevelData after = LevelDataCalculator::CalculateLevelUpData(LevelData(1), quest);
    EXPECT_EQ(after.TotalExperience(), 27);
    EXPECT_EQ(after.Level(), 3);
}

}  // namespace
}  // namespace rr
