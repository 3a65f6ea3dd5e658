#pragma once

// The second tutorial battle: the enemy waits for StartCountDown, and a death fails the quest
// on the next frame.

#include "battle/AbstractBattleController.hpp"

namespace rr {

class Opening1BattleController : public AbstractBattleController {
public:
    void StartCountDown() { startedCountDown = true; }

    bool IsAbleUpdateEnemyTimer() const override;

protected:
    Routine OnDeadPlayer() override;

private:
    bool startedCountDown = false;
};

}  // namespace rr
