#include "rules/DamageCalculator.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "platform/services/GameServices.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "records/BattleParameter.hpp"

namespace rr {
namespace {

// Attackers and defenders fill only their own side of the parameters and leave the rest at 0,
// apart from a maxHp of 100.
BattleParameter Attacker(std::int32_t attack, std::int32_t magicAttack) {
    return BattleParameter(100, attack, 0, magicAttack, 0);
}
BattleParameter Defender(std::int32_t defence, std::int32_t magicDefence) {
    return BattleParameter(100, 0, defence, 0, magicDefence);
}

// For P 6 and M 0, S is 7.5: factor 1.0 gives 7 + 1 = 8, and factor 1.15 gives 8.625, so 8 + 1 =
// 9. The subtraction wraps, so INT32_MAX minus -1 turns negative and counts as 0. The final step
// must not wrap: a result at INT32_MAX stays there instead of turning negative.
TEST(DamageCalculator, StrongerKindCountsOneAndAQuarterAndTheWeakerAQuarter) {
    const struct {
        const char* name;
        BattleParameter attacker;
        BattleParameter defender;
        std::int32_t atLowestFactor;
        std::int32_t atHighestFactor;
    } cases[] = {
        {"P 6, M 0: S 7.5", Attacker(10, 0), Defender(4, 0), 8, 9},
        {"both differences negative", Attacker(1, 1), Defender(5, 5), 1, 1},
        {"both differences zero", Attacker(5, 5), Defender(5, 5), 1, 1},
        {"P = M = 4: S 6, never 7 before the +1", Attacker(8, 8), Defender(4, 4), 7, 7},
        {"magic stronger: P 4, M 8: S 1 + 10", Attacker(8, 12), Defender(4, 4), 12, 13},
        {"physical stronger: P 8, M 4: S 10 + 1", Attacker(12, 8), Defender(4, 4), 12, 13},
        {"attack - defence wraps below zero, so P is 0", Attacker(INT32_MAX, 0), Defender(-1, 0), 1,
         1},
        {"a huge strike stays the largest damage", Attacker(INT32_MAX, 0), Defender(0, 0),
         INT32_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamageCalculator::CalculateWithFactor(c.attacker, c.defender, 1.0f),
                  c.atLowestFactor)
            << c.name;
        EXPECT_EQ(DamageCalculator::CalculateWithFactor(c.attacker, c.defender, 1.15f),
                  c.atHighestFactor)
            << c.name;
    }
}

TEST(DamageCalculator, RandomDamageStaysWithinTheFactorsRange) {
    // Declared before the services that point to it, so it outlives them. The fixed seed repeats
    // the same draws on each run.
    SeededRandomSource random(3);
    ScopedServices services({.random = &random});
    bool sawEight = false;
    bool sawNine = false;
    for (int i = 0; i < 2000; ++i) {
        // This overload draws from the registered service, while the one below is handed its
        // random source.
        const std::int32_t d = DamageCalculator::Calculate(Attacker(10, 0), Defender(4, 0));
        ASSERT_TRUE(d == 8 || d == 9) << d;
        sawEight = sawEight || d == 8;
        sawNine = sawNine || d == 9;
        // S is 6 here and 6 * 1.15 = 6.9, so no factor in the range can lift the damage above 7.
        ASSERT_EQ(DamageCalculator::Calculate(Attacker(8, 8), Defender(4, 4), random), 7);
    }
    // Without both values seen, a factor stuck at one end would pass too.
    EXPECT_TRUE(sawEight);
    EXPECT_TRUE(sawNine);
}

}  // namespace
}  // namespace rr
