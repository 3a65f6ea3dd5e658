#pragma once

// The first tutorial battle: the enemy waits for StartCountDown, and a death always ends in a
// revival after the recovery messages have been typed.

#include <string>
#include <vector>

#include "battle/AbstractBattleController.hpp"

namespace rr {

class SceneFields;

class Text;
class WidgetGroup;

class Opening0BattleController : public AbstractBattleController {
public:
    // Set by the scene.
    Text* messageText = nullptr;
    std::vector<std::string> recoveryMessage;
    // "復活！", brought up as the hero gets up again.
    WidgetGroup* revivalBanner = nullptr;

    // The stage, the message window and the authored "recoveryMessage".
    void Read(SceneFields& fields);

    // Lets the enemy timer run from now on (there is no stop).
    void StartCountDown() { startedCountDown = true; }

    bool IsAbleUpdateEnemyTimer() const override;

protected:
    Routine OnDeadPlayer() override;

private:
    bool startedCountDown = false;
};

}  // namespace rr
