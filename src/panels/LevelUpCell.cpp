#include "panels/LevelUpCell.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "audio/SeManager.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "panels/PlayerDataCell.hpp"
#include "panels/TextFormat.hpp"
#include "panels/TextTweenEx.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "records/LevelData.hpp"
#include "records/PlayerData.hpp"

namespace rr {

namespace {

// The experience at which the level after `level` begins; the top level has none within 64
// bits, so its threshold is the largest total there is.
std::int64_t Threshold(std::int32_t level) {
    const std::int64_t next = static_cast<std::int64_t>(level) + 1;
    std::int64_t square = 0;
    std::int64_t cube = 0;
    if (__builtin_mul_overflow(next, next, &square) || __builtin_mul_overflow(square, next, &cube))
        return std::numeric_limits<std::int64_t>::max();
    return cube;
}

// What is left to the threshold, never below zero (a total read past it counts as none left).
std::int64_t Remaining(std::int64_t threshold, std::int64_t total) {
    std::int64_t left = 0;
    if (__builtin_sub_overflow(threshold, total, &left) || left < 0)
        return 0;
    return left;
}

}  // namespace

PlayerDataCell& LevelUpCell::Cell() const {
    PlayerDataCell* cell = gameObject().GetComponent<PlayerDataCell>();
    if (cell == nullptr)
        throw std::logic_error("LevelUpCell on \"" + gameObject().name() +
                               "\": the object has no PlayerDataCell");
    return *cell;
}

void LevelUpCell::SetInitial(const PlayerData& playerData) {
    Cell().SetData(playerData);
}

// Kill(true) takes a tween to its end value, where a plain Kill would leave a label on a number in
// between.
void LevelUpCell::FinishCount() {
    if (remainCount_.IsActive())
        remainCount_.Kill(true);
    if (totalCount_.IsActive())
        totalCount_.Kill(true);
}

void LevelUpCell::Count(std::int64_t from, std::int64_t to, std::int64_t threshold) {
    FinishCount();
    PlayerDataCell& cell = Cell();
    const std::string remainFormat = cell.RemainExpFormat();
    const std::string totalFormat = cell.TotalExpFormat();
    remainCount_ = TextTweenEx::DOTextLong(
        cell.RemainExpText(), from, to,
        [remainFormat, threshold](std::int64_t v) {
            return TextFormat::Apply(remainFormat, {std::to_string(Remaining(threshold, v))});
        },
        IndicatorDuration);
    totalCount_ = TextTweenEx::DOTextLong(
        cell.TotalExpText(), from, to,
        [totalFormat](std::int64_t v) {
            return TextFormat::Apply(totalFormat, {std::to_string(v)});
        },
        IndicatorDuration);
}

Routine LevelUpCell::PlayAnimation(PlayerData before, PlayerData after) {
    PlayerDataCell& cell = Cell();
    std::int32_t currentLevel = before.LevelData().Level();
    const std::int32_t finalLevel = after.LevelData().Level();
    const std::int64_t finalTotal = after.LevelData().TotalExperience();
    const float finalRatio = after.LevelData().CurrentLevelExperienceRatio();

    if (currentLevel >= finalLevel) {
        Count(before.LevelData().TotalExperience(), finalTotal, Threshold(currentLevel));
        co_await cell.ExpIndicator().AnimateValue(finalRatio, IndicatorDuration, 0.3f, 0.2f);
        FinishCount();
        co_await cell.AnimateBattleParameter(before, after);
        co_return;
    }

    std::int64_t currentTotal = before.LevelData().TotalExperience();
    while (currentLevel < finalLevel) {
        const std::int64_t threshold = Threshold(currentLevel);
        Count(currentTotal, threshold, threshold);
        co_await cell.ExpIndicator().AnimateValue(1.0f, IndicatorDuration, 0.3f, 0.2f);
        FinishCount();
        ++currentLevel;
        currentTotal = threshold;
        cell.SetLevelData(LevelData(currentTotal));
        if (SeManager* se = scene().FindObjectOfType<SeManager>()) {
            se->PlayLevelUpCount();
            // The fanfare once, after the tick of the last level gained.
            if (currentLevel == finalLevel)
                se->PlayAfter(AnswerDelay, &SeManager::PlayLevelUp);
        }
    }
    Count(currentTotal, finalTotal, Threshold(currentLevel));
    co_await cell.ExpIndicator().AnimateValue(finalRatio, IndicatorDuration, 0.3f, 0.2f);
    FinishCount();
    co_await Wait(PauseBeforeParameters);
    co_await cell.AnimateBattleParameter(before, after);
    co_await Wait(PauseAfterParameters);
}

}  // namespace rr
