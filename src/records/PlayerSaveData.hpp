#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "records/AbilityExperienceData.hpp"
#include "records/BattleParameter.hpp"
#include "records/LevelData.hpp"

namespace rr {

// The hero's saved state.
class PlayerSaveData {
public:
    PlayerSaveData(std::int64_t id, std::int64_t totalExperience,
                   BattleParameter growBonousParameter,
                   std::vector<AbilityExperienceData> abilityExperienceDataList,
                   std::int64_t currentLearningAbilityId)
        : id_(id),
          totalExperience_(totalExperience),
          growBonousParameter_(growBonousParameter),
          abilityExperienceDataList_(std::move(abilityExperienceDataList)),
          currentLearningAbilityId_(currentLearningAbilityId) {}

    // The hero (PlayerBaseData id).
    std::int64_t Id() const { return id_; }
    // All experience since the last rebirth; a new or reborn hero has 1 (level 1).
    std::int64_t TotalExperience() const { return totalExperience_; }
    // Gains collected from GrowBonous abilities at level-ups.
    const BattleParameter& GrowBonousParameter() const { return growBonousParameter_; }
    // Points per ability; after migration one entry per ability of the hero, in its order.
    const std::vector<AbilityExperienceData>& AbilityExperienceDataList() const {
        return abilityExperienceDataList_;
    }
    // The ability that receives points, or AbilityExperienceData::EmptyAblityId.
    std::int64_t CurrentLearningAbilityId() const { return currentLearningAbilityId_; }

    // A new snapshot of the total experience on every call.
    rr::LevelData LevelData() const { return rr::LevelData(totalExperience_); }
    bool IsLearningAbility() const {
        return currentLearningAbilityId_ != AbilityExperienceData::EmptyAblityId;
    }
    // The first entry of the ability being learned, if there is one.
    std::optional<AbilityExperienceData> LearningAbilityExperienceData() const;

    friend bool operator==(const PlayerSaveData&, const PlayerSaveData&) = default;

private:
    std::int64_t id_;
    std::int64_t totalExperience_;
    BattleParameter growBonousParameter_;
    std::vector<AbilityExperienceData> abilityExperienceDataList_;
    std::int64_t currentLearningAbilityId_;
};

}  // namespace rr
