#include "support/TestGame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace rr::headless {
namespace {

// Remembers which keys it saw each frame, as a keyboard-driven scene component would.
class KeyWatcher : public Component {
public:
    std::vector<std::string> seen;
    void Update(float) override {
        // The three checks run in a fixed order, so a frame in which a key goes down gives "down"
        // and then "held".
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
    // One frame from Start plus 60 for the second just advanced.
    EXPECT_EQ(game.engine().frameCount(), 61u);
    EXPECT_NEAR(game.time() - t0, 1.0, 1e-6);
    // The long step applies to a single frame; the one after it is back at 1 / 60 s.
    game.backend().SetNextFrameDt(0.25f);  // one long frame
    game.Step();
    EXPECT_FLOAT_EQ(game.engine().deltaTime(), 0.25f);
    game.Step();
    EXPECT_FLOAT_EQ(game.engine().deltaTime(), 1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(game.backend().time(), game.time());

    int frames = 0;
    // The condition counts its own calls and holds at the third, well within the limit of 1 s. The
    // next call shows that running out of time returns false and does not throw.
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
    // The four frames give down and held, held, up, and nothing: on the frame of its release the
    // key no longer counts as held.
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
    // Changes the component but not the frame already recorded. If the record shared the string,
    // the checks below would see the new text before the next Step.
    first.text = "changed after the frame was shown";
    EXPECT_EQ(game.frame().ui.front().text, "a label long enough to live on the heap 0");
    EXPECT_EQ(game.frame().ui.back().text, "a label long enough to live on the heap 19");
    EXPECT_FALSE(game.ShowsText("changed"));
    game.Step();
    EXPECT_TRUE(game.ShowsText("changed"));
    EXPECT_EQ(game.VisibleTexts().size(), 20u);
    // A missing component and a missing object both throw, so a mistyped name fails right where it
    // is used.
    EXPECT_THROW(game.Get<Button>("label0"), std::logic_error);
    EXPECT_THROW(game.Object("nobody"), std::logic_error);
}

// Records the pointer steps it sees each frame, as "frame:phase@x,y".
class PointerWatcher : public Component {
public:
    std::vector<std::string> seen;
    void Update(float) override {
        // Indexed by the numeric value of the phase, so the names must stay in the order of that
        // enum.
        static const char* const kPhases[] = {"press", "move", "release", "cancel"};
        for (const PointerEvent& e : input().pointerEvents()) {
            seen.push_back(std::to_string(engine().frameCount()) + ":" +
                           kPhases[static_cast<int>(e.phase)] + "@" +
                           std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
        }
    }
};

TEST(TestGameTest, ScriptedDragsSpreadOverFramesAndCheckTheirOrder) {
    TestGame game;
    PointerWatcher* watcher = nullptr;
    game.Start("s",
               [&](Scene& s) { watcher = &s.CreateObject("p").AddComponent<PointerWatcher>(); });
    // Expected frame numbers are relative to this one, so they do not depend on how many frames
    // Start ran.
    const auto f = game.engine().frameCount();
    auto at = [f](int frame, const char* step) { return std::to_string(f + frame) + ":" + step; };
    // The 300 units are split over four frames of 75: 325, 250, 175, and the release at 100.
    game.Drag({100, 400}, {100, 100}, 4.0f / 60.0f);  // four frames after the press
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{at(1, "press@100,400"), at(2, "move@100,325"),
                                        at(3, "move@100,250"), at(4, "move@100,175"),
                                        at(5, "release@100,100")}));
    watcher->seen.clear();
    game.Drag({0, 0}, {10, 0}, 0.0f);  // still a frame apart
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{at(6, "press@0,0"), at(7, "release@10,0")}));
    EXPECT_TRUE(game.engine().input().taps().empty());
    game.backend().Tap({5, 6});
    game.Step();
    ASSERT_EQ(game.engine().input().taps().size(), 1u);  // a tap is one press
    EXPECT_FLOAT_EQ(game.engine().input().taps()[0].y, 6.0f);

    // Calls that do not fit the pointer's state throw without running a frame, so the frame
    // numbers below are unaffected by them.
    EXPECT_THROW(game.MoveTo({1, 1}), std::logic_error);
    EXPECT_THROW(game.Release({1, 1}), std::logic_error);
    EXPECT_THROW(game.backend().CancelPress(), std::logic_error);
    EXPECT_THROW(game.Drag({1, 1}, {2, 2}, -1.0f), std::invalid_argument);
    game.Press({1, 1});
    EXPECT_TRUE(game.backend().pressed());
    EXPECT_THROW(game.Press({2, 2}), std::logic_error);
    EXPECT_THROW(game.Drag({1, 1}, {2, 2}, 0.1f), std::logic_error);
    game.Tap({3, 3});  // another pointer's tap while the finger is held is fine
    game.backend().CancelPress();
    game.Step();
    EXPECT_FALSE(game.backend().pressed());
    // Two drags took 5 + 2 frames and the first tap one; Press, Tap and the last Step add three
    // more, which makes 11. The cancel reports the place of the press, not that of the tap.
    EXPECT_EQ(watcher->seen.back(), at(11, "cancel@1,1"));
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
        (void)button->onClick.AddListener([&] { ++clicks; });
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

namespace rr::headless {
namespace {

// A run that nobody inspects builds no draw list, and plays the same: the scene still steps
// and its labels still change; turned back on, the next frame is listed whole.
TEST(HeadlessDrawListTest, AListIsBuiltOnlyWhileSomethingReadsIt) {
    TestGame game;
    int updates = 0;
    class Counter : public Component {
    public:
        int* count = nullptr;
        void Update(float) override { ++*count; }
    };
    game.Start("s", [&](Scene& s) {
        GameObject& canvas = s.CreateWidget("Canvas");
        canvas.AddComponent<Canvas>();
        s.CreateWidget("Label", &canvas).AddComponent<Text>().text = "見える";
        s.CreateObject("Counter").AddComponent<Counter>().count = &updates;
    });
    EXPECT_TRUE(game.ShowsText("見える"));
    game.backend().SetKeepDrawList(false);
    const int before = updates;
    game.Step(3);
    EXPECT_EQ(updates, before + 3);
    EXPECT_TRUE(game.frame().ui.empty());
    EXPECT_TRUE(game.engine().drawList().ui.empty());  // not built, not just not copied
    EXPECT_EQ(game.backend().framesPresented(), 4);
    game.backend().SetKeepDrawList(true);
    game.Step();
    EXPECT_TRUE(game.ShowsText("見える"));
}

}  // namespace
}  // namespace rr::headless
