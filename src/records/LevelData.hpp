#pragma once

#include <cstdint>

namespace rr {

// The level snapshot of a total experience: level L begins at a total of L^3.
class LevelData {
public:
    // Derives the level, the experience missing to the next level and the progress ratio.
    explicit LevelData(std::int64_t totalExperience);
    // The snapshot at the very start of `level` (a total of level^3).
    static LevelData FromLevel(std::int32_t level);

    std::int64_t TotalExperience() const { return totalExperience_; }
    std::int32_t Level() const { return level_; }
    // Experience still missing to reach the next level (at least 1).
    std::int64_t RemainLevelUpExperience() const { return remainLevelUpExperience_; }
    // Progress through the current level, 0 at its first point, below 1 before the next.
    float CurrentLevelExperienceRatio() const { return currentLevelExperienceRatio_; }

    friend bool operator==(const LevelData&, const LevelData&) = default;

private:
    std::int64_t totalExperience_;
    std::int32_t level_;
    std::int64_t remainLevelUpExperience_;
    float currentLevelExperienceRatio_;
};

}  // namespace rr
