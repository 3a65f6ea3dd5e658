#include "rules/BattleParameterCalculator.hpp"

#include "records/Ability.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/BattleParameterGrowRate.hpp"

namespace rr {

namespace {

// Pairs every ability with every entry of its id (an ability with two entries counts twice),
// keeps the learned pairs of the wanted type and sums their parameters.
BattleParameter SumAbilityBattleParameter(const std::vector<Ability>& abilityList,
                                          const std::vector<AbilityExperienceData>& entries,
                                          AbilityType wanted) {
    // Starts from five zeros, which is also the result when either list is empty or nothing
    // matches.
    BattleParameter sum;
    for (const Ability& ability : abilityList) {
        if (ability.AbilutyType() != wanted) {
            continue;
        }
        for (const AbilityExperienceData& entry : entries) {
            // Reaching the required points exactly is enough: with a requirement of 100, an entry
            // at 100 counts and one at 99 does not.
            if (entry.AbilityId() == ability.Id() &&
                entry.AbilityPoint() >= ability.ReleaseCondition().Point()) {
                sum = sum + ability.BattleParameter();
            }
        }
    }
    return sum;
}

std::int32_t Bound(std::int32_t value, std::int32_t limit) {
    // Tested before the limit, so a sum that wrapped below zero becomes 0. With a limit of 100, -5
    // gives 0, 120 gives 100 and 70 stays.
    if (value < 0) {
        return 0;
    }
    return value > limit ? limit : value;
}

}  // namespace

BattleParameter BattleParameterCalculator::CalculateBattleParameterWithLevel(
    const BattleParameter& initialParameter, const BattleParameterGrowRate& growRate,
    std::int32_t currentLevel) {
    // The level is used as it stands, not less one, so level 0 gives the initial parameters and
    // level 1 already includes growth.
    return initialParameter + currentLevel * growRate;
}

BattleParameter BattleParameterCalculator::CalculateBattleParameterWithAbility(
    const std::vector<Ability>& abilityList,
    const std::vector<AbilityExperienceData>& abilityExperienceDataList) {
    return SumAbilityBattleParameter(abilityList, abilityExperienceDataList, AbilityType::Add);
}

BattleParameter BattleParameterCalculator::CalculateBattleParameterLimit(
    const std::vector<Ability>& abilityList,
    const std::vector<AbilityExperienceData>& abilityExperienceDataList) {
    return SumAbilityBattleParameter(abilityList, abilityExperienceDataList,
                                     AbilityType::LimitRelease);
}

BattleParameter BattleParameterCalculator::CalculateBattleParameterGrowBonous(
    const std::vector<Ability>& abilityList,
    const std::vector<AbilityExperienceData>& abilityExperienceDataList) {
    return SumAbilityBattleParameter(abilityList, abilityExperienceDataList,
                                     AbilityType::GrowBonous);
}

// Each parameter is held to its own counterpart in the limit, so one that is over its limit leaves
// the other four unchanged.
BattleParameter BattleParameterCalculator::BoundBattleParameter(
    const BattleParameter& battleParameter, const BattleParameter& limitBattleParameter) {
    return BattleParameter(
        Bound(battleParameter.MaxHp(), limitBattleParameter.MaxHp()),
        Bound(battleParameter.Attack(), limitBattleParameter.Attack()),
        Bound(battleParameter.Defence(), limitBattleParameter.Defence()),
        Bound(battleParameter.MagicAttack(), limitBattleParameter.MagicAttack()),
        Bound(battleParameter.MagicDefence(), limitBattleParameter.MagicDefence()));
}

}  // namespace rr
