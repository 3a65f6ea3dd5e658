#include "scenes/CountClickSceneManager.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/Json.hpp"

#include <nlohmann/json.hpp>
#include "platform/animation/ObjectTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

namespace {

// A float as text in the general form: as few digits as show it ("4.5", "0.0166667", "0").
std::string GeneralText(float value) {
    char buffer[32];
    // "%g" gives at most six significant digits, as in "-1.17549e-38", so 32 bytes hold any float.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Both flags change together, so a faded-out phase neither reacts to taps nor blocks the other
// one.
void SetInteractive(WidgetGroup& group, bool on) {
    group.interactable = on;
    group.blocksRaycasts = on;
}

}  // namespace

void CountClickSceneManager::Read(SceneFields& fields) {
    countText = &fields.Ref<Text>("countText");
    durationText = &fields.Ref<Text>("durationText");
    timerText = &fields.Ref<Text>("timerText");
    upButton = &fields.Ref<Button>("upButton");
    downButton = &fields.Ref<Button>("downButton");
    clickButton = &fields.Ref<Button>("clickButton");
    startButton = &fields.Ref<Button>("startButton");
    settingPhase = &fields.Ref<WidgetGroup>("settingPhase");
    playingPhase = &fields.Ref<WidgetGroup>("playingPhase");
    if (const Json* list = fields.Raw("durationList")) {
        // The built-in durations are dropped once the field is present, so a value that is not an
        // array ends in the same error as an empty one.
        durationList.clear();
        if (list->is_array()) {
            for (const Json& v : *list) {
                // The type is tested before the conversion, so 2.5 is refused instead of being cut
                // to 2.
                if (!v.is_number_integer() || v.get<int>() <= 0)
                    fields.Fail("durationList", "expected whole seconds above 0");
                durationList.push_back(v.get<int>());
            }
        }
        if (durationList.empty())
            fields.Fail("durationList", "expected a non-empty array of seconds");
    }
}

void CountClickSceneManager::Start() {
    playingPhase->alpha = 0.0f;
    SetInteractive(*playingPhase, false);
    AddTo(upButton->onClick.AddListener([this] { ChangeDuration(1); }), *this);
    AddTo(downButton->onClick.AddListener([this] { ChangeDuration(-1); }), *this);
    AddTo(startButton->onClick.AddListener([this] { StartRoutine(Play()); }), *this);
    // A change of 0 only shows the initial duration.
    ChangeDuration(0);
    AddTo(clickButton->onClick.AddListener([this] { OnClick(); }), *this);
}

int CountClickSceneManager::DecisionIndex(int index, int change) const {
    // With four entries, index 3 plus 1 stays 3 and index 0 minus 1 stays 0. The list must not be
    // empty, or the upper bound would be -1, below the lower one.
    return std::clamp(index + change, 0, static_cast<int>(durationList.size()) - 1);
}

void CountClickSceneManager::ChangeDuration(int change) {
    currentIndex = DecisionIndex(currentIndex, change);
    durationText->text = std::to_string(Duration());
}

void CountClickSceneManager::OnClick() {
    if (!playing)
        return;
    ++clickCount;
    countText->text = std::to_string(clickCount);
}

void CountClickSceneManager::Update(float dt) {
    if (!playing)
        return;
    timer += dt;
    const float duration = static_cast<float>(Duration());
    // The last frame can overshoot: 5 s minus 5.02 s is clamped and shown as "0".
    timerText->text = GeneralText(std::clamp(duration - timer, 0.0f, duration));
}

Routine CountClickSceneManager::Play() {
    // Disabled at once rather than after the fade, so a second tap on start cannot launch another
    // round.
    SetInteractive(*settingPhase, false);
    TweenAlpha(*settingPhase, 0.0f, kPhaseFadeSeconds);
    SetInteractive(*playingPhase, true);
    TweenAlpha(*playingPhase, 1.0f, kPhaseFadeSeconds);
    // The phase is already interactive, so the tap button is held back separately until the
    // count-down ends.
    clickButton->interactable = false;
    timerText->text.clear();
    clickCount = 0;
    countText->text = std::to_string(clickCount);
    // The two fades run side by side, so one wait covers both.
    co_await Wait(kPhaseFadeSeconds);
    for (int i = 0; i < kCountDownSteps; ++i) {
        // Steps 0, 1 and 2 show 3, 2 and 1.
        timerText->text = std::to_string(kCountDownSteps - i);
        co_await Wait(kCountDownStepSeconds);
    }
    timerText->text = std::to_string(Duration());
    playing = true;
    clickButton->interactable = true;
    co_await Wait(static_cast<float>(Duration()));
    // The tap button stays enabled while the result is held, but OnClick now ignores it, so the
    // count shown is final.
    playing = false;
    co_await Wait(kResultSeconds);
    engine().LoadScene(kSceneName);
}

}  // namespace rr
