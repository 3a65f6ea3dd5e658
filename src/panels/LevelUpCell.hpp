#pragma once

// The level result's count on the hero card of its object (a PlayerDataCell): experience counts
// to each level's threshold with a full bar, a tick and a reset per level gained, then to the
// final total; then the parameters grow. Each count of the texts is finished before the next
// starts, so the labels always end on the right numbers.

#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class PlayerData;
class PlayerDataCell;

class LevelUpCell : public Component {
public:
    // Every experience count and every experience bar motion.
    static constexpr float IndicatorDuration = 0.75f;
    static constexpr float PauseBeforeParameters = 0.2f;
    static constexpr float PauseAfterParameters = 0.5f;
    // How long after the last level's tick the level-up fanfare follows.
    static constexpr float AnswerDelay = 0.12f;

    void SetInitial(const PlayerData& playerData);
    Routine PlayAnimation(PlayerData before, PlayerData after);

private:
    // Throws std::logic_error naming the object when it carries no PlayerDataCell.
    PlayerDataCell& Cell() const;
    // Counts both experience texts from `from` to `to` against `threshold`.
    void Count(std::int64_t from, std::int64_t to, std::int64_t threshold);
    void FinishCount();

    Tween remainCount_;
    Tween totalCount_;
};

}  // namespace rr
