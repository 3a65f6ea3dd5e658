#pragma once

// Drives the developer scene "click_counter", a tap-speed counter: the up and down buttons pick
// the duration among the authored ones, the start button hides the settings and shows the tap
// button, counts 3-2-1, then counts taps for the chosen seconds while the remaining time runs
// down, holds the result 5 s and reloads the scene, which starts it all over. Taps count only
// while the time runs.

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class Button;
class Engine;
class SceneFields;
class Text;
class WidgetGroup;

class CountClickSceneManager : public Component {
public:
    static constexpr const char* kSceneName = "click_counter";
    // The phases' cross-fade, the count-down's steps, and the result's hold before the reload.
    static constexpr float kPhaseFadeSeconds = 0.25f;
    static constexpr int kCountDownSteps = 3;
    static constexpr float kCountDownStepSeconds = 1.0f;
    static constexpr float kResultSeconds = 5.0f;

    // The developer scene of the keyboard animation tester (CharacterAnimator), registered
    // beside this one.
    static constexpr const char* kAnimatorSceneName = "character_animator";


    // The labels, buttons and phases, and "durationList" (seconds; absent: 5, 10, 30 and 60).
    void Read(SceneFields& fields);

    // `currentIndex` moved by `change`, kept within the list.
    int DecisionIndex(int currentIndex, int change) const;
    void ChangeDuration(int change);
    // One tap of the click button: counted only while playing.
    void OnClick();

    int Duration() const { return durationList[static_cast<std::size_t>(currentIndex)]; }
    int ClickCount() const { return clickCount; }
    bool Playing() const { return playing; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    Routine Play();

    Text* countText = nullptr;
    Text* durationText = nullptr;
    Text* timerText = nullptr;
    Button* upButton = nullptr;
    Button* downButton = nullptr;
    Button* clickButton = nullptr;
    Button* startButton = nullptr;
    WidgetGroup* settingPhase = nullptr;
    WidgetGroup* playingPhase = nullptr;
    std::vector<int> durationList{5, 10, 30, 60};
    int clickCount = 0;
    int currentIndex = 0;
    bool playing = false;
    float timer = 0.0f;
};

}  // namespace rr
