#include "rules/BattleParameterCalculator.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "records/Ability.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/BattleParameterGrowRate.hpp"

namespace rr {
namespace {

// Only the id, type, parameters and release point matter to the sums; the texts are fixed and the
// first argument of the condition stays empty.
Ability MakeAbility(std::int64_t id, AbilityType type, BattleParameter p, std::int32_t point) {
    return Ability(id, "能力", "説明", type, p, AbilityReleaseCondition({}, point));
}

class AbilitySums : public ::testing::Test {
protected:
    // Two Add abilities show that values are summed, and one ability of each other type shows that
    // types are kept apart. Ability 5 has release point 0, so it is learned as soon as it has an
    // entry, even one with 0 points.
    const std::vector<Ability> abilities = {
        MakeAbility(1, AbilityType::Add, BattleParameter(1, 2, 3, 4, 5), 3),
        MakeAbility(2, AbilityType::Add, BattleParameter(10, 0, 0, 0, 0), 5),
        MakeAbility(3, AbilityType::LimitRelease, BattleParameter(100, 100, 0, 0, 0), 2),
        MakeAbility(4, AbilityType::GrowBonous, BattleParameter(2, 0, 0, 0, 1), 1),
        MakeAbility(5, AbilityType::Add, BattleParameter(0, 1000, 0, 0, 0), 0),
    };
};

// The sum follows the entries, not the abilities. At 3 and 5 points abilities 1 and 2 give maxHp 1
// + 10 = 11. Two learned entries for ability 1 give 2, 4, 6, 8, 10, while the second entry for
// ability 4 has 0 points, is not learned and adds nothing.
TEST_F(AbilitySums, OnlyLearnedAbilitiesOfTheTypeCount) {
    const struct {
        const char* name;
        std::vector<AbilityExperienceData> entries;
        BattleParameter add;
        BattleParameter limit;
        BattleParameter grow;
    } cases[] = {
        {"no entries at all: an ability without an entry is not learned, even at point 0",
         {},
         BattleParameter(),
         BattleParameter(),
         BattleParameter()},
        {"one point short of each release point",
         {{1, 2}, {2, 4}, {3, 1}, {4, 0}, {5, 0}},
         BattleParameter(0, 1000, 0, 0, 0),
         BattleParameter(),
         BattleParameter()},
        {"exactly at each release point",
         {{1, 3}, {2, 5}, {3, 2}, {4, 1}},
         BattleParameter(11, 2, 3, 4, 5),
         BattleParameter(100, 100, 0, 0, 0),
         BattleParameter(2, 0, 0, 0, 1)},
        {"two learned entries for one ability count it twice",
         {{1, 3}, {1, 9}, {4, 1}, {4, 0}},
         BattleParameter(2, 4, 6, 8, 10),
         BattleParameter(),
         BattleParameter(2, 0, 0, 0, 1)},
        {"an entry naming no ability adds nothing",
         {{99, 100}},
         BattleParameter(),
         BattleParameter(),
         BattleParameter()},
    };
    // Each case runs through all three calculations, so an ability that leaks into the sum of
    // another type shows up.
    for (const auto& c : cases) {
        EXPECT_EQ(
            BattleParameterCalculator::CalculateBattleParameterWithAbility(abilities, c.entries),
            c.add)
            << c.name;
        EXPECT_EQ(BattleParameterCalculator::CalculateBattleParameterLimit(abilities, c.entries),
                  c.limit)
            << c.name;
        EXPECT_EQ(
            BattleParameterCalculator::CalculateBattleParameterGrowBonous(abilities, c.entries),
            c.grow)
            << c.name;
    }
}

TEST(BattleParameterCalculator, LevelGrowthIsComputedFromTheLevelDirectly) {
    const BattleParameterGrowRate rate(2.5f, 0.5f, 1.0f, 0.0f, 0.1f);
    const BattleParameter initial(100, 10, 5, 3, 2);
    // Level times rate is floored once and then added: 2.5 * 3 = 7.5 adds 7, and 0.5 * 3 = 1.5
    // adds 1. Flooring at every level would lose the halves and leave attack at 10.
    EXPECT_EQ(BattleParameterCalculator::CalculateBattleParameterWithLevel(initial, rate, 3),
              BattleParameter(107, 11, 8, 3, 2));
    EXPECT_EQ(BattleParameterCalculator::CalculateBattleParameterWithLevel(initial, rate, 10),
              BattleParameter(125, 15, 15, 3, 3));
}

// A negative value becomes 0 even when the limit is lower: -1 with limit -3 gives 0. A value that
// is not negative is cut to the limit even if that is negative: 5 with limit -3 gives -3. Swapping
// the two checks would change both results.
TEST(BattleParameterCalculator, BoundChecksZeroBeforeTheLimit) {
    const struct {
        BattleParameter value;
        BattleParameter limit;
        BattleParameter bounded;
    } cases[] = {
        {BattleParameter(-5, 120, 50, 0, 100), BattleParameter(100, 100, 100, 100, 100),
         BattleParameter(0, 100, 50, 0, 100)},
        {BattleParameter(5, -1, INT32_MIN, INT32_MAX, 0), BattleParameter(-3, -3, -3, 7, 0),
         BattleParameter(-3, 0, 0, 7, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleParameterCalculator::BoundBattleParameter(c.value, c.limit), c.bounded);
    }
}

}  // namespace
}  // namespace rr
