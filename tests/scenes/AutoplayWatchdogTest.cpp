#include "scenes/AutoplayWatchdog.hpp"

#include <gtest/gtest.h>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

// Scenes built in code: "still" shows nothing to tap, "menu" a button, "hidden" a button that
// takes no taps.
class AutoplayWatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.AddScene("still", [](Scene& s) { s.CreateObject("backdrop"); });
        game.AddScene("menu", [](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            s.CreateWidget("Button", &canvas).AddComponent<Button>();
        });
        game.AddScene("hidden", [](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            s.CreateWidget("Button", &canvas).AddComponent<Button>().interactable = false;
        });
    }

    // Runs `seconds` of frames, observing after each; false once the watchdog fired.
    bool Run(float seconds, double lastTapAt = -1.0) {
        const double end = game.time() + seconds;
        while (game.time() < end) {
            game.Step();
            if (!watchdog.Observe(game.engine(), lastTapAt))
                return false;
        }
        return true;
    }

    headless::TestGame game;
    AutoplayWatchdog watchdog;
};

TEST_F(AutoplayWatchdogTest, AScreenWithNothingToTapIsStuckAfterSixtySeconds) {
    for (const char* scene : {"still", "hidden"}) {
        SCOPED_TRACE(scene);
        AutoplayWatchdog fresh;
        watchdog = fresh;
        game.Start(scene);
        EXPECT_TRUE(Run(59.0f));
        EXPECT_FALSE(Run(2.0f));
        EXPECT_NE(watchdog.Problem().find(std::string("\"") + scene + "\""), std::string::npos)
            << watchdog.Problem();
        EXPECT_NE(watchdog.Problem().find("60 s"), std::string::npos) << watchdog.Problem();
    }
}

TEST_F(AutoplayWatchdogTest, ATapAButtonOrASceneChangeIsSomethingToDo) {
    // A button a finger could tap: never stuck.
    game.Start("menu");
    EXPECT_TRUE(Run(150.0f));
    // Taps by the bot keep a bare screen going.
    game.engine().LoadScene("still");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Run(40.0f, game.time()));
    // A change of scene starts the count again; then nothing happens for 60 s.
    game.engine().LoadScene("hidden");
    EXPECT_TRUE(Run(45.0f));
    game.engine().LoadScene("still");
    EXPECT_TRUE(Run(45.0f));
    EXPECT_FALSE(Run(20.0f));
    EXPECT_GE(watchdog.LongestIdle(), 60.0);
}

}  // namespace
}  // namespace rr
