#include "platform/headless/TestGame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace rr::headless {
namespace {

// Remembers which keys it saw each frame, as a keyboard-driven scene component would.
class KeyWatcher : public Component {
public:
    std::vector<std::string> seen;
    void Update(float) override {
        if (input().GetKeyDown(Key::Escape))
            seen.push_back("down");
        if (input().GetKey(Key::Escape))
            seen.push_back("held");
        if (input().GetKeyUp(Key::Escape))
            seen.push_back("up");
    }
};

TEST(TestGameTest, ClockAdvancesInFixedStepsAndByAnyAmount) {
    TestGame game;
    game.Start("s", [](Scene&) {});
    EXPECT_EQ(game.engine().frameCount(), 1u);
    const double t0 = game.time();
    game.Advance(1.0f);
    EXPECT_EQ(game.engine().frameCount(), 61u);
    EXPECT_NEAR(game.time() - t0, 1.0, 1e-6);
    game.backend().SetNextFrameDt(0.25f);  // one long frame
    game.Step();
    EXPECT_FLOAT_EQ(game.engine().deltaTime(), 0.25f);
    game.Step();
    EXPECT_FLOAT_EQ(game.engine().deltaTime(), 1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(game.backend().time(), game.time());

    int frames = 0;
    EXPECT_TRUE(game.RunUntil([&] { return ++frames == 3; }, 1.0f));
    EXPECT_FALSE(game.RunUntil([] { return false; }, 0.1f));
}

TEST(TestGameTest, KeysArriveOnTheirFrames) {
    TestGame game;
    KeyWatcher* watcher = nullptr;
    game.Start("s", [&](Scene& s) { watcher = &s.CreateObject("k").AddComponent<KeyWatcher>(); });
    game.backend().KeyDown(Key::Escape);
    game.Step(2);
    game.backend().KeyUp(Key::Escape);
    game.Step(2);
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down", "held", "held", "up"}));
}

TEST(TestGameTest, TheLastFrameKeepsItsOwnCopyOfTexts) {
    TestGame game;
    game.Start("s", [](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            s.CreateWidget("label" + std::to_string(i), &canvas).AddComponent<Text>().text =
                "a label long enough to live on the heap " + std::to_string(i);
        }
    });
    Text& first = game.Get<Text>("label0");
    first.text = "changed after the frame was shown";
    EXPECT_EQ(game.frame().ui.front().text, "a label long enough to live on the heap 0");
    EXPECT_EQ(game.frame().ui.back().text, "a label long enough to live on the heap 19");
    EXPECT_FALSE(game.ShowsText("changed"));
    game.Step();
    EXPECT_TRUE(game.ShowsText("changed"));
    EXPECT_EQ(game.VisibleTexts().size(), 20u);
    EXPECT_THROW(game.Get<Button>("label0"), std::logic_error);
    EXPECT_THROW(game.Object("nobody"), std::logic_error);
}

TEST(TestGameTest, TapButtonTapsTheCentreOfItsRectangle) {
    TestGame game{{540.0f, 960.0f}};
    int clicks = 0;
    Button* button = nullptr;
    game.Start("s", [&](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& b = s.CreateWidget("b", &canvas);
        b.transform().rectTransform()->anchoredPosition = {-300.0f, 700.0f};
        button = &b.AddComponent<Button>();
        button->onClick.AddListener([&] { ++clicks; });
    });
    game.TapButton(*button);
    EXPECT_EQ(clicks, 1);
    game.Tap({270.0f, 480.0f});  // the middle of the screen: nothing there
    EXPECT_EQ(clicks, 1);
    game.Tap({270.0f - 150.0f, 480.0f - 350.0f});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace rr::headless
