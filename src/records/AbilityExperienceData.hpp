#pragma once

#include <cstdint>

namespace rr {

// The ability points gathered for one ability of the hero.
class AbilityExperienceData {
public:
    // Stands for "no ability" in PlayerSaveData::CurrentLearningAbilityId; never an entry's id.
    static constexpr std::int64_t EmptyAblityId = -1;

    AbilityExperienceData(std::int64_t abilityId, std::int32_t abilityPoint)
        : abilityId_(abilityId), abilityPoint_(abilityPoint) {}

    std::int64_t AbilityId() const { return abilityId_; }
    // The ability counts as learned when this reaches its release point.
    std::int32_t AbilityPoint() const { return abilityPoint_; }

    friend bool operator==(const AbilityExperienceData&, const AbilityExperienceData&) = default;

private:
    std::int64_t abilityId_;
    std::int32_t abilityPoint_;
};

}  // namespace rr
