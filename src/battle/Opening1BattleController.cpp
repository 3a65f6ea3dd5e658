/*
 * Holds the enemy timer until the countdown has started, and answers the hero's death with
 * OnFailedQuest instead of a revival.
 */
#include "battle/Opening1BattleController.hpp"

namespace rr {

bool Opening1BattleController::IsAbleUpdateEnemyTimer() const {
    return AbstractBattleController::IsAbleUpdateEnemyTimer() && startedCountDown;
}

Routine Opening1BattleController::OnDeadPlayer() {
    co_await Wait(0.0f);
    OnFailedQuest();
}

}  // namespace rr
