#include "records/LevelDataCalculator.hpp"

#include <cmath>

#include "records/AbstractQuest.hpp"
#include "records/LevelData.hpp"
#include "records/MathfEx.hpp"

namespace rr {

namespace {

// The cube of the largest level whose cube fits in 64 bits: 2097151^3.
constexpr std::int64_t kTopLevel = 2097151;

}  // namespace

std::int64_t LevelDataCalculator::CalculateNeedExperience(std::int64_t level) {
    return MathfEx::WrapMul64(MathfEx::WrapMul64(level, level), level);
}

std::int64_t LevelDataCalculator::CalculateNeedLevelUp1Experience(std::int64_t level) {
    return MathfEx::WrapSub64(CalculateNeedExperience(MathfEx::WrapAdd64(level, 1)),
                              CalculateNeedExperience(level));
}

std::int32_t LevelDataCalculator::DecisionLevel(std::int64_t currentTotalExperience) {
    if (currentTotalExperience <= 0) {
        return 0;
    }
    // Same answer as scanning upward from level 0, found from a floating estimate and corrected
    // by at most a step or two.
    std::int64_t level =
        static_cast<std::int64_t>(std::cbrt(static_cast<double>(currentTotalExperience)));
    if (level > kTopLevel) {
        level = kTopLevel;
    }
    while (level > 0 && CalculateNeedExperience(level) > currentTotalExperience) {
        --level;
    }
    while (level < kTopLevel && CalculateNeedExperience(level + 1) <= currentTotalExperience) {
        ++level;
    }
    return static_cast<std::int32_t>(level);
}

LevelData LevelDataCalculator::CalculateLevelUpData(const LevelData& current,
                                                    const AbstractQuest& quest) {
    return LevelData(MathfEx::WrapAdd64(current.TotalExperience(), quest.Experience()));
}

}  // namespace rr
