#include "battle/Opening0BattleController.hpp"

#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

#include "battle/MessageSpeech.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "battle/RevivalSequence.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

bool Opening0BattleController::IsAbleUpdateEnemyTimer() const {
    return AbstractBattleController::IsAbleUpdateEnemyTimer() && startedCountDown;
}

Routine Opening0BattleController::OnDeadPlayer() {
    co_await RevivalSequence::Darken(*PlayerBehaviour()->Shadow(), *BlackIntermediateCover());
    // The tutorial's messages cannot be cut short: there is no skip button yet.
    co_await MessageSpeech::Speak(*messageText, nullptr, recoveryMessage,
                                  RevivalSequence::kMessagePace);
    co_await Wait(0.5f);
    StartRoutine(RevivalSequence::Celebrate(*revivalBanner));
    co_await RecoveryRoutine();
}

void Opening0BattleController::Read(SceneFields& fields) {
    AbstractBattleController::Read(fields);
    messageText = &fields.At<Text>("/Canvas/MessageText");
    recoveryMessage = fields.StringsOr("recoveryMessage", {});
    revivalBanner = &fields.At<WidgetGroup>("/Canvas/RevivalBanner");
}

}  // namespace rr
