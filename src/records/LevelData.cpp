#include "records/LevelData.hpp"

#include <algorithm>

#include "records/LevelDataCalculator.hpp"
#include "records/MathfEx.hpp"

namespace rr {

LevelData::LevelData(std::int64_t totalExperience)
    : totalExperience_(totalExperience),
      level_(LevelDataCalculator::DecisionLevel(totalExperience)) {
    const std::int64_t start = LevelDataCalculator::CalculateNeedExperience(level_);
    const std::int64_t next = LevelDataCalculator::CalculateNeedExperience(level_ + 1);
    // At the top level the next cube passes the 64-bit range; the unsigned difference is still
    // the true distance.
    remainLevelUpExperience_ = MathfEx::WrapSub64(next, totalExperience);
    const float fStart = static_cast<float>(start);
    const float fNext = static_cast<float>(static_cast<std::uint64_t>(next));
    const float fTotal = static_cast<float>(totalExperience);
    const float ratio = (fTotal - fStart) / (fNext - fStart);
    currentLevelExperienceRatio_ = std::clamp(ratio, 0.0f, 1.0f);
}

LevelData LevelData::FromLevel(std::int32_t level) {
    return LevelData(LevelDataCalculator::CalculateNeedExperience(level));
}

}  // namespace rr
