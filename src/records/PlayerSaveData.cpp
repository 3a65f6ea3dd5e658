#include "records/PlayerSaveData.hpp"

namespace rr {

std::optional<AbilityExperienceData> PlayerSaveData::LearningAbilityExperienceData() const {
    for (const AbilityExperienceData& entry : abilityExperienceDataList_) {
        if (entry.AbilityId() == currentLearningAbilityId_) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace rr
