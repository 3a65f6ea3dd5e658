#pragma once

// The battle of the main game. When the hero dies the first time in a battle, and a rewarded
// video is ready, the battle darkens, messages are typed (the skip button hurries them), and the
// offer panel asks whether to watch a video: watching it to the end revives the hero; anything
// else, or a second death, fails the quest.

#include <string>
#include <vector>

#include "battle/AbstractBattleController.hpp"
#include "platform/ads/RewardedVideo.hpp"

namespace rr {

class SceneFields;

class YesNoView;
class Text;
class WidgetGroup;

class BattleController : public AbstractBattleController {
public:
    // The stage, the message window, the skip button and the video offer ("/Canvas/AdView"),
    // and the authored "adRecoveryMessage".
    void Read(SceneFields& fields);
    // Set by the scene.
    YesNoView* adView = nullptr;
    Text* messageText = nullptr;
    // Its object is shown only while the messages are typed.
    Button* skipButton = nullptr;
    // "復活！", brought up when a watched video revives the hero.
    WidgetGroup* revivalBanner = nullptr;
    // Typed one after another before the offer.
    std::vector<std::string> adRecoveryMessage;

    // A video has been watched to the end in this battle; there is no second offer.
    bool HasRecoveriedWithAd() const { return hasRecoveriedWithAd; }

protected:
    void OnAwake() override;
    Routine OnDeadPlayer() override;

private:
    Routine ShowAdEnumerator();
    Routine AdYesRoutine();
    Routine AdNoRoutine();
    Routine HandleShowResultEnumerator(ShowResult showResult);
    void HandleShowResult(ShowResult showResult);

    bool hasRecoveriedWithAd = false;
};

}  // namespace rr
