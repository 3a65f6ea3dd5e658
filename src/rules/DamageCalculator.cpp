#include "rules/DamageCalculator.hpp"

#include "platform/services/GameServices.hpp"
#include "platform/services/RandomSource.hpp"
#include "records/BattleParameter.hpp"
#include "records/MathfEx.hpp"

namespace rr {

std::int32_t DamageCalculator::Calculate(const BattleParameter& attacker,
                                         const BattleParameter& defender) {
    return Calculate(attacker, defender, GameServices::Random());
}

std::int32_t DamageCalculator::Calculate(const BattleParameter& attacker,
                                         const BattleParameter& defender, RandomSource& random) {
    return CalculateWithFactor(attacker, defender, random.Range(1.0f, 1.15f));
}

std::int32_t DamageCalculator::CalculateWithFactor(const BattleParameter& attacker,
                                                   const BattleParameter& defender, float factor) {
    // A defence above the attack counts as 0, so it cannot eat into the other kind's share.
    const std::int32_t p =
        MathfEx::Clamp0toIntMax(MathfEx::WrapSub(attacker.Attack(), defender.Defence()));
    const std::int32_t m =
        MathfEx::Clamp0toIntMax(MathfEx::WrapSub(attacker.MagicAttack(), defender.MagicDefence()));
    const float fp = static_cast<float>(p);
    const float fm = static_cast<float>(m);
    // With p = 10 and m = 4 this is 12.5 + 1 = 13.5, which at factor 1.0 deals 14. On a tie both
    // branches give 1.5 times p.
    const float s = p > m ? fp * 1.25f + fm * 0.25f : fp * 0.25f + fm * 1.25f;
    const float scaled = s * factor;
    // Saturated so that a huge strike stays the largest damage instead of wrapping negative.
    const std::int32_t floored = MathfEx::FloorToInt(scaled);
    return floored == INT32_MAX ? INT32_MAX : floored + 1;
}

}  // namespace rr
