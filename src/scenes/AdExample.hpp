#pragma once

// A sample of the rewarded video: once the service is ready the offer panel fades in; yes
// shows a video and logs how it ended, no just closes the panel.

#include <functional>
#include <string_view>

#include "platform/ads/RewardedVideo.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;
class Text;
class YesNoView;

class AdExample : public Component {
public:
    // Set by the scene.
    YesNoView* adView = nullptr;
    // Where the log lines go; standard error when unset.
    std::function<void(std::string_view)> log;

    // The offer ("adView") and, when the entry names one, the label that shows the last
    // "logLines" lines of the log ("logText").
    void Read(SceneFields& fields);

    void Awake() override;
    void Start() override;

private:
    Routine StartRoutineEnumerator();
    Routine YesRoutine();
    Routine NoRoutine();
    void HandleShowResult(ShowResult result);
    void Log(std::string_view line) const;
};

}  // namespace rr
