#include "rules/PlayerDataCalculator.hpp"

#include <gtest/gtest.h>

#include "records/PlayerBaseData.hpp"
#include "records/PlayerData.hpp"
#include "records/PlayerSaveData.hpp"

namespace rr {
namespace {

class PlayerDataCalculatorTest : public ::testing::Test {
protected:
    // Each ability here is learned at 5 points, so entries with 4 and 5 lie on the two sides of
    // the border.
    static Ability MakeAbility(std::int64_t id, AbilityType type, BattleParameter p) {
        return Ability(id, "能力", "説明", type, p, AbilityReleaseCondition({}, 5));
    }

    // One ability of each type. The large values of the GrowBonous one would stand out in a result
    // if they were added by mistake.
    const PlayerBaseData hero{
        7,
        "勇者",
        "Sprites/Hero",
        "Animations/Hero",
        BattleParameter(50, 10, 5, 3, 2),
        BattleParameter(60, 100, 100, 100, 100),
        BattleParameterGrowRate(2.5f, 1.5f, 1.0f, 0.5f, 0.5f),
        {MakeAbility(1, AbilityType::Add, BattleParameter(20, 4, 0, 0, 0)),
         MakeAbility(2, AbilityType::LimitRelease, BattleParameter(100, 0, 0, 0, 0)),
         MakeAbility(3, AbilityType::GrowBonous, BattleParameter(9, 9, 9, 9, 9))}};
};

TEST_F(PlayerDataCalculatorTest, ANewHeroIsItsInitialParametersPlusOneLevelOfGrowth) {
    // Total 1 is level 1, and no ability has its 5 points. Growth of 2.5, 1.5, 1, 0.5 and 0.5 is
    // floored to 2, 1, 1, 0 and 0, so 50 becomes 52 and 10 becomes 11.
    const PlayerSaveData save(7, 1, BattleParameter(), {{1, 0}, {2, 0}, {3, 0}}, 1);
    const PlayerData p = PlayerDataCalculator::CalculatePlayerData(hero, save);
    EXPECT_EQ(p.Id(), 7);
    EXPECT_EQ(p.Name(), "勇者");
    EXPECT_EQ(p.LevelData().Level(), 1);
    EXPECT_EQ(p.BattleParameter(), BattleParameter(52, 11, 6, 3, 2));
    EXPECT_EQ(p.LimitBattleParameter(), BattleParameter(60, 100, 100, 100, 100));
    EXPECT_EQ(p.DefaultSprite(), "Sprites/Hero");
    EXPECT_EQ(p.AnimatorController(), "Animations/Hero");
    // The same input gives an equal result again, so a call leaves nothing behind that changes the
    // next.
    EXPECT_EQ(p, PlayerDataCalculator::CalculatePlayerData(hero, save));
}

TEST_F(PlayerDataCalculatorTest, LimitsCapTheSumAndLimitReleaseLetsItGrow) {
    // Level 3 (total 27): maxHp 50 + 7 + Add 20 + bonus 4 = 81, attack 10 + 4 + 4 = 18,
    // GrowBonous learned but only the stored bonus counts.
    const BattleParameter bonus(4, 0, -20, 0, 0);
    // Ability 2 has 4 points, one short, so the maxHp limit stays at 60 and cuts 81 down to it.
    // Defence is 5 + 3 - 20 = -12 and is raised to 0.
    const PlayerSaveData capped(7, 27, bonus, {{1, 5}, {2, 4}, {3, 5}}, 2);
    const PlayerData a = PlayerDataCalculator::CalculatePlayerData(hero, capped);
    EXPECT_EQ(a.BattleParameter(), BattleParameter(60, 18, 0, 4, 3));
    EXPECT_EQ(a.LimitBattleParameter(), BattleParameter(60, 100, 100, 100, 100));

    // One more point on ability 2 lifts the limit to 60 + 100 = 160, so the same sum of 81 now
    // passes uncut.
    const PlayerSaveData released(7, 27, bonus, {{1, 5}, {2, 5}, {3, 5}}, -1);
    const PlayerData b = PlayerDataCalculator::CalculatePlayerData(hero, released);
    EXPECT_EQ(b.BattleParameter(), BattleParameter(81, 18, 0, 4, 3));
    EXPECT_EQ(b.LimitBattleParameter(), BattleParameter(160, 100, 100, 100, 100));
}

}  // namespace
}  // namespace rr
