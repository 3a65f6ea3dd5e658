#include "battle/BattleController.hpp"

#include "battle/MessageSpeech.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "battle/RevivalSequence.hpp"
#include "panels/YesNoView.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ads/RewardedVideo.hpp"
#include "platform/ads/VideoForComponent.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

void BattleController::OnAwake() {
    AddTo(adView->YesButton().onClick.AddListener([this] { StartRoutine(AdYesRoutine()); }),
          *this);
    AddTo(adView->NoButton().onClick.AddListener([this] { StartRoutine(AdNoRoutine()); }), *this);
}

Routine BattleController::OnDeadPlayer() {
    RewardedVideo& video = GameServices::RewardedVideoService();
    if (hasRecoveriedWithAd || !video.IsInitialized() || !video.IsReady()) {
        co_await Wait(1.0f);
        OnFailedQuest();
        co_return;
    }
    co_await ShowAdEnumerator();
}

Routine BattleController::ShowAdEnumerator() {
    co_await RevivalSequence::Darken(*PlayerBehaviour()->Shadow(), *BlackIntermediateCover());

    skipButton->gameObject().SetActive(true);
    co_await MessageSpeech::Speak(*messageText, skipButton, adRecoveryMessage,
                                  RevivalSequence::kMessagePace);
    skipButton->gameObject().SetActive(false);
    co_await Wait(0.5f);
    adView->Show(0.5f);
}

Routine BattleController::AdYesRoutine() {
    adView->Hide(0.5f);
    co_await Wait(0.5f);
    ShowVideoFor(*this, [this](ShowResult result) { HandleShowResult(result); });
    co_await Wait(1.0f);
}

Routine BattleController::AdNoRoutine() {
    adView->Hide(0.5f);
    co_await Wait(1.0f);
    OnFailedQuest();
}

void BattleController::HandleShowResult(ShowResult showResult) {
    StartRoutine(HandleShowResultEnumerator(showResult));
}

Routine BattleController::HandleShowResultEnumerator(ShowResult showResult) {
    if (showResult == ShowResult::Finished) {
        hasRecoveriedWithAd = true;
        StartRoutine(RevivalSequence::Celebrate(*revivalBanner));
        co_await RecoveryRoutine();
    } else {
        co_await Wait(0.5f);
        OnFailedQuest();
    }
}

void BattleController::Read(SceneFields& fields) {
    AbstractBattleController::Read(fields);
    adView = &fields.At<YesNoView>("/Canvas/AdView");
    messageText = &fields.At<Text>("/Canvas/MessageText");
    skipButton = &fields.At<Button>("/Canvas/SkipButton");
    revivalBanner = &fields.At<WidgetGroup>("/Canvas/RevivalBanner");
    adRecoveryMessage = fields.StringsOr("adRecoveryMessage", {});
}

}  // namespace rr
