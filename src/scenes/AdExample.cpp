#include "scenes/AdExample.hpp"

#include <string>
#include <vector>

#include "panels/YesNoView.hpp"
#include "platform/ads/RewardedVideo.hpp"
#include "platform/ads/VideoForComponent.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/LogLine.hpp"

namespace rr {

void AdExample::Read(SceneFields& fields) {
    adView = &fields.Ref<YesNoView>("adView");
    Text* shown = fields.RefOr<Text>("logText");
    const int keep = fields.IntOr("logLines", 10);
    // Without a label `log` is left as it was, so Log still has whatever was set before.
    if (shown == nullptr)
        return;
    // The last lines only, so that a long wait for the video ("Break" every second) stays on
    // the screen.
    log = [shown, keep, lines = std::vector<std::string>()](std::string_view line) mutable {
        lines.emplace_back(line);
        // One line comes in per call, so dropping one is enough: with 10 kept, the eleventh pushes
        // out the first.
        if (static_cast<int>(lines.size()) > keep)
            lines.erase(lines.begin());
        shown->text.clear();
        for (const std::string& l : lines)
            shown->text += l + "\n";
    };
}

void AdExample::Awake() {
    AddTo(adView->YesButton().onClick.AddListener([this] { StartRoutine(YesRoutine()); }), *this);
    AddTo(adView->NoButton().onClick.AddListener([this] { StartRoutine(NoRoutine()); }), *this);
}

void AdExample::Start() {
    StartRoutine(StartRoutineEnumerator());
}

void AdExample::Log(std::string_view line) const {
    LogLine(log, line);
}

Routine AdExample::StartRoutineEnumerator() {
    co_await Wait(1.0f);
    for (;;) {
        const RewardedVideo& video = GameServices::RewardedVideoService();
        if (video.IsInitialized() && video.IsReady())
            break;
        co_await Wait(1.0f);
        Log("Break");
    }
    adView->Show(0.5f);
}

Routine AdExample::YesRoutine() {
    adView->Hide(0.5f);
    co_await Wait(0.5f);
    ShowVideoFor(*this, [this](ShowResult result) { HandleShowResult(result); });
    Log("Yes 0");
    co_await Wait(1.0f);
    Log("Yes 1");
}

Routine AdExample::NoRoutine() {
    adView->Hide(0.5f);
    Log("No 0");
    co_await Wait(1.0f);
    Log("No 1");
}

void AdExample::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            Log("Video failed to show.");
            break;
        case ShowResult::Skipped:
            Log("Video was skipped.");
            break;
        case ShowResult::Finished:
            Log(std::string("Video completed. User rewarded ") + ShowResultName(result) +
                " credits.");
            break;
    }
}

}  // namespace rr
