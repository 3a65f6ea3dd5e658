#include "rules/PlayerDataCalculator.hpp"

#include "records/PlayerBaseData.hpp"
#include "records/PlayerData.hpp"
#include "records/PlayerSaveData.hpp"
#include "rules/BattleParameterCalculator.hpp"

namespace rr {

PlayerData PlayerDataCalculator::CalculatePlayerData(const PlayerBaseData& base,
                                                     const PlayerSaveData& save) {
    const LevelData levelData = save.LevelData();
    const BattleParameter levelPart = BattleParameterCalculator::CalculateBattleParameterWithLevel(
        base.InitialParameter(), base.GrowRate(), levelData.Level());
    const BattleParameter abilityPart =
        BattleParameterCalculator::CalculateBattleParameterWithAbility(
            base.AbilityList(), save.AbilityExperienceDataList());
    // The bonus comes from the save as an accumulated sum; it is not recomputed from the learned
    // abilities here.
    const BattleParameter unbounded = (levelPart + abilityPart) + save.GrowBonousParameter();
    const BattleParameter limits =
        base.InitialLimitParameter() + BattleParameterCalculator::CalculateBattleParameterLimit(
                                           base.AbilityList(), save.AbilityExperienceDataList());
    // The limits are passed along with the bounded parameters, so both always come from the same
    // abilities and points.
    return PlayerData(base.Id(), base.Name(), levelData,
                      BattleParameterCalculator::BoundBattleParameter(unbounded, limits), limits,
                      base.DefaultSprite(), base.AnimatorController());
}

}  // namespace rr
