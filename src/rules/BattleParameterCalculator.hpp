#pragma once

#include <cstdint>
#include <vector>

#include "records/BattleParameter.hpp"

namespace rr {

class Ability;
class AbilityExperienceData;
class BattleParameterGrowRate;

// The hero's parameters from its level and its learned abilities.
class BattleParameterCalculator {
public:
    // initialParameter + floor(currentLevel * growRate), computed from the level directly.
    static BattleParameter CalculateBattleParameterWithLevel(
        const BattleParameter& initialParameter, const BattleParameterGrowRate& growRate,
        std::int32_t currentLevel);
    // The sum of the learned Add abilities' parameters (five zeros when there is none).
    static BattleParameter CalculateBattleParameterWithAbility(
        const std::vector<Ability>& abilityList,
        const std::vector<AbilityExperienceData>& abilityExperienceDataList);
    // The sum of the learned LimitRelease abilities' parameters.
    static BattleParameter CalculateBattleParameterLimit(
        const std::vector<Ability>& abilityList,
        const std::vector<AbilityExperienceData>& abilityExperienceDataList);
    // The sum of the learned GrowBonous abilities' parameters.
    static BattleParameter CalculateBattleParameterGrowBonous(
        const std::vector<Ability>& abilityList,
        const std::vector<AbilityExperienceData>& abilityExperienceDataList);
    // Each component clamped to 0..limit; the check against 0 comes first.
    static BattleParameter BoundBattleParameter(const BattleParameter& battleParameter,
                                                const BattleParameter& limitBattleParameter);
};

}  // namespace rr
