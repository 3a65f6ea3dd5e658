#pragma once

// The --autoplay player of battles: in any scene with a battle controller it taps the attack
// button whenever the button takes taps, at a human pace (--taps-per-second: the mean rate, each
// interval varied by up to a third either way, as a finger's rhythm wavers), and
// answers yes to the video offer. Whatever follows a fight in the game's own scenes (results,
// the game-over story, the next scene) runs by time. In the battle's developer scenes (those
// with a DebugSceneManager) it also loads the scene again once a fight is over, and every third
// fight it stops tapping at the last enemy, so that deaths (and the revival) are played too.
// Taps go through the button's own click, as a tap that reaches it would. With hold-to-strike
// on (the player's setting, or --hold-to-strike for the run) it presses the attack button once it takes taps and holds it for as long
// as the button is out, and the game's hold strikes.

#include <cstdint>
#include <memory>
#include <string>

namespace rr {

class AbstractBattleController;
class Button;
class YesNoView;
class DebugSceneManager;
class Engine;

class AutoplayBot {
public:
    // `tapsPerSecond` > 0; `seed` varies the rhythm between runs.
    explicit AutoplayBot(float tapsPerSecond = 5.0f, std::uint64_t seed = 0);

    // Call once after every frame.
    void AfterFrame(Engine& engine);

    // Fights of the developer scenes seen to their end, for the statistics.
    int FightsEnded() const { return fightsEnded; }
    // Game time of the bot's last tap (negative before the first).
    double LastTapAt() const { return lastTapAt; }

private:
    float NextInterval();
    void Hold(Button* attack, bool hold, double now);

    // The scene being played, found again once its manager is gone (the scene was reloaded).
    std::weak_ptr<const void> life;
    AbstractBattleController* controller = nullptr;
    // Only in the developer scenes.
    DebugSceneManager* manager = nullptr;
    YesNoView* offer = nullptr;
    std::uint64_t nextSearch = 0;
    double nextTap = 0.0;
    double lastTapAt = -1.0;
    float meanInterval = 0.2f;
    double endedAt = -1.0;
    bool answered = false;
    bool reloading = false;
    int fightsEnded = 0;
    int fightsStarted = 0;
    bool holdToStrike = false;
    std::uint32_t seed = 0x2545F491u;
};

}  // namespace rr
