#pragma once

#include <cstdint>

namespace rr {

class AbstractQuest;
class LevelData;

// The cubic level rule and the effect of a cleared quest on experience (64-bit arithmetic).
class LevelDataCalculator {
public:
    // level^3, the total experience at which `level` begins (wrapping past the 64-bit range).
    static std::int64_t CalculateNeedExperience(std::int64_t level);
    // (level + 1)^3 - level^3, the experience that `level` spans.
    static std::int64_t CalculateNeedLevelUp1Experience(std::int64_t level);
    // The level L with L^3 <= total < (L + 1)^3; 0 for totals below 1 (negative ones included).
    static std::int32_t DecisionLevel(std::int64_t currentTotalExperience);
    // A new snapshot of current's total plus the quest's experience.
    static LevelData CalculateLevelUpData(const LevelData& current, const AbstractQuest& quest);
};

}  // namespace rr
