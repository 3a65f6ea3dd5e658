#pragma once

// Drives the launch scene, the game's first: plays the title, then takes the launch decision
// (save, analytics, next scene) and loads the scene it chose. It takes no input.

#include <optional>

#include "platform/scene/Component.hpp"
#include "scenes/LaunchDecision.hpp"

namespace rr {

class Engine;
class SceneFields;
class SplashView;
class BlackCover;

class SplashSceneManager : public Component {
public:
    // The launch scene's name, the scene a plain start opens.
    static constexpr const char* kSceneName = "launch";
    // The title's hold time, and the wait after the title before the decision.
    static constexpr float kTitleHoldSeconds = 1.0f;
    static constexpr float kAfterTitleSeconds = 1.5f;
    // Within that wait, once the title's texts have faded, the scenery fades to black over the
    // rest of it, so the next scene (which opens from black) follows without a cut.
    static constexpr float kSceneryFadeDelaySeconds = 0.5f;

    SplashView* splashView = nullptr;
    BlackCover* cover = nullptr;  // optional: what the scenery fades out under
    // Makes the id of a first-time player; a random UUID when unset. Tests set it.
    LaunchDecision::UserIdMaker newUserId;

    // "splashView", and optionally "cover" (a BlackCover over the scenery, clear at first).
    void Read(SceneFields& fields);


    // The decision taken, once it has been.
    const std::optional<LaunchOutcome>& Outcome() const { return outcome; }

    void Start() override;

private:
    Routine Run();

    std::optional<LaunchOutcome> outcome;
};

}  // namespace rr
