#include "platform/ui/ScrollView.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

using headless::TestGame;

// A list of 30 rows of 200 canvas units (6000 in all) in an 800x1000 viewport, so it scrolls
// 5000; a button above it; a panel that can cover the list. The window is half the reference
// size, so a window pixel is two canvas units.
struct ListFixture : ::testing::Test {
    static constexpr int kRows = 30;
    static constexpr float kRowHeight = 200.0f;
    static constexpr float kUnitsPerPixel = 2.0f;

    TestGame game{Vec2{540.0f, 960.0f}};
    std::vector<std::string> clicks;
    ScrollView* list = nullptr;
    std::vector<Button*> rows;
    Button* back = nullptr;

    void SetUp() override {
        game.Start("list", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            back = &MakeButton(s, canvas, "back");
            back->transform().rectTransform()->anchoredPosition = {0.0f, 800.0f};

            GameObject& holder = s.CreateWidget("holder", &canvas);
            holder.transform().rectTransform()->StretchToParent();
            GameObject& view = s.CreateWidget("view", &holder);
            view.transform().rectTransform()->sizeDelta = {800.0f, 1000.0f};
            list = &view.AddComponent<ScrollView>();
            GameObject& content = s.CreateWidget("content", &view);
            RectTransform& c = *content.transform().rectTransform();
            c.anchorMin = {0.0f, 1.0f};
            c.anchorMax = {1.0f, 1.0f};
            c.pivot = {0.5f, 1.0f};
            c.sizeDelta = {0.0f, kRows * kRowHeight};
            list->content = &c;
            for (int i = 0; i < kRows; ++i) {
                Button& row = MakeButton(s, content, "row" + std::to_string(i));
                RectTransform& r = *row.transform().rectTransform();
                r.anchorMin = r.anchorMax = {0.5f, 1.0f};
                r.pivot = {0.5f, 1.0f};
                r.anchoredPosition = {0.0f, -kRowHeight * static_cast<float>(i)};
                r.sizeDelta = {800.0f, kRowHeight};
                rows.push_back(&row);
            }

            GameObject& cover = s.CreateWidget("cover", &canvas);
            cover.transform().rectTransform()->StretchToParent();
            cover.AddComponent<WidgetGroup>();
            cover.SetActive(false);
        });
    }
    Button& MakeButton(Scene& s, GameObject& parent, const std::string& name) {
        GameObject& o = s.CreateWidget(name, &parent);
        o.transform().rectTransform()->sizeDelta = {400.0f, 150.0f};
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        (void)b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // The window pixel at the middle of the viewport, `dy` pixels below it.
    static Vec2 InList(float dy = 0.0f) { return {270.0f, 480.0f + dy}; }
    static Vec2 Centre(const Button& b) {
        const PixelRect r = b.transform().rectTransform()->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // Where the content's top is drawn, in window pixels (it must follow the offset).
    float ContentTop() const { return list->content->ScreenRect().y; }
};

// Moves the finger in steps of at most 10 pixels, a frame each, as a finger would.
void SlideTo(TestGame& game, Vec2 from, Vec2 to) {
    const int steps = static_cast<int>(std::max(std::abs(to.y - from.y), 1.0f) / 10.0f) + 1;
    for (int k = 1; k <= steps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(steps);
        game.MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
}

TEST_F(ListFixture, TheContentFollowsTheFingerAndStopsAtBothEnds) {
    struct Case {
        const char* what;
        float start;  // offset before the press
        float dy;     // window pixels the finger moves (negative: up)
        float offset;
    };
    const Case cases[] = {
        {"up by 150 px scrolls 300 units on", 0.0f, -150.0f, 300.0f},
        {"down by 100 px scrolls back 200", 500.0f, 100.0f, 300.0f},
        {"past the bottom", 4800.0f, -300.0f, 5000.0f},
        {"past the top", 200.0f, 300.0f, 0.0f},
        {"inside the slop nothing moves", 500.0f, -9.0f, 500.0f},
        {"just past the slop the whole way counts", 500.0f, -11.0f, 522.0f},
    };
    const float topAtZero = ContentTop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ScrollTo(c.start);
        game.Press(InList());
        SlideTo(game, InList(), InList(c.dy));
        EXPECT_NEAR(list->offset(), c.offset, 1e-3f);
        EXPECT_NEAR(ContentTop(), topAtZero - c.offset / kUnitsPerPixel, 1e-3f);
        game.Advance(0.3f);  // held still before letting go: no coasting
        game.Release(InList(c.dy));
        game.Advance(1.0f);
        EXPECT_NEAR(list->offset(), c.offset, 1e-3f);
        EXPECT_FALSE(list->dragging());
    }
    EXPECT_EQ(clicks.size(), 1u);  // the press that stayed inside the slop was a tap on a row
    clicks.clear();

    // The finger turning back after the content stopped at an end moves it again at once.
    list->ScrollTo(4900.0f);
    game.Press(InList());
    SlideTo(game, InList(), InList(-100.0f));  // 200 units, of which 100 fit
    EXPECT_FLOAT_EQ(list->offset(), 5000.0f);
    SlideTo(game, InList(-100.0f), InList(-40.0f));
    EXPECT_NEAR(list->offset(), 4880.0f, 1e-3f);
    game.Release(InList(-40.0f));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListFixture, AFlickCoastsToAStopAndASlowReleaseDoesNot) {
    struct Case {
        const char* what;
        float start;
        float dy;       // pixels
        float seconds;  // of the drag
        float hold;     // seconds held still before the release
        bool coasts;
    };
    const Case cases[] = {
        {"a flick up", 1000.0f, -150.0f, 0.1f, 0.0f, true},
        {"a flick down", 3000.0f, 150.0f, 0.1f, 0.0f, true},
        {"a slow drag", 1000.0f, -150.0f, 3.0f, 0.0f, false},
        {"a flick held still before the release", 1000.0f, -150.0f, 0.1f, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ScrollTo(c.start);
        if (c.hold == 0.0f) {
            game.Drag(InList(), InList(c.dy), c.seconds);
        } else {
            game.Press(InList());
            SlideTo(game, InList(), InList(c.dy));
            game.Advance(c.hold);
            game.Release(InList(c.dy));
        }
        const float released = c.start - c.dy * kUnitsPerPixel;
        EXPECT_NEAR(list->offset(), released, 1e-2f);  // the release frame does not coast yet
        game.Step(3);
        EXPECT_EQ(list->coastSpeed() != 0.0f, c.coasts);
        if (c.coasts) {
            const float direction = c.dy < 0.0f ? 1.0f : -1.0f;
            EXPECT_GT((list->offset() - released) * direction, 0.0f);
            // It slows down and stops within a few seconds, having gone on in the same way.
            EXPECT_TRUE(game.RunUntil([&] { return list->coastSpeed() == 0.0f; }, 3.0f));
            const float stopped = list->offset();
            EXPECT_GT((stopped - released) * direction, 300.0f);
            EXPECT_GT(stopped, 0.0f);  // it slowed to a stop rather than running into an end
            EXPECT_LT(stopped, list->maxOffset());
            game.Advance(1.0f);
            EXPECT_FLOAT_EQ(list->offset(), stopped);
        } else {
            EXPECT_NEAR(list->offset(), released, 1e-2f);
        }
    }
    EXPECT_TRUE(clicks.empty());

    // Coasting into an end stops there; ScrollTo stops coasting too.
    list->ScrollTo(1000.0f);
    game.Drag(InList(), InList(150.0f), 0.1f);
    EXPECT_TRUE(game.RunUntil([&] { return list->coastSpeed() == 0.0f; }, 3.0f));
    EXPECT_FLOAT_EQ(list->offset(), 0.0f);
    list->ScrollTo(2000.0f);
    game.Drag(InList(), InList(-150.0f), 0.1f);
    game.Step();
    ASSERT_NE(list->coastSpeed(), 0.0f);
    list->ScrollTo(2500.0f);
    game.Step(5);
    EXPECT_FLOAT_EQ(list->offset(), 2500.0f);
}

TEST_F(ListFixture, ARowClicksOnReleaseOnlyWhenThePressDidNotDrag) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;  // window pixels from the press, a frame each
        bool clicks;
        bool cancelled = false;  // the press is taken away (focus lost) instead of released
    };
    const Case cases[] = {
        {"press and release", {}, true},
        {"a press that is cancelled", {}, false, true},
        {"a wobble inside the slop, then cancelled", {{4.0f, -3.0f}, {0.0f, 5.0f}}, false, true},
        {"a wobble inside the slop", {{4.0f, -3.0f}, {-5.0f, 6.0f}, {0.0f, 8.0f}}, true},
        {"a drag", {{0.0f, -20.0f}, {0.0f, -60.0f}}, false},
        {"a sideways drag", {{15.0f, 0.0f}, {30.0f, 0.0f}}, false},
        {"out past the slop and back", {{0.0f, -30.0f}, {0.0f, 0.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ScrollTo(1000.0f);
        clicks.clear();
        const Vec2 at = Centre(*rows[6]);  // row 6 is the second one shown
        game.Press(at);
        EXPECT_TRUE(clicks.empty());  // never on the press
        for (const Vec2& m : c.moves)
            game.MoveTo({at.x + m.x, at.y + m.y});
        const Vec2 last = c.moves.empty() ? Vec2{} : c.moves.back();
        if (c.cancelled) {
            game.backend().CancelPress();
            game.Step();
        } else {
            game.Release({at.x + last.x, at.y + last.y});
        }
        EXPECT_EQ(clicks, c.clicks ? std::vector<std::string>{"row6"} : std::vector<std::string>{});
        game.Advance(1.0f);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
    }

    // A tap (press and release in one frame) clicks the row under it once.
    clicks.clear();
    list->ScrollTo(1000.0f);
    game.TapButton(*rows[7]);
    EXPECT_EQ(clicks, std::vector<std::string>{"row7"});

    // A press that catches a coasting list stops it and is not a tap on the row under it.
    game.Drag(InList(), InList(-150.0f), 0.1f);
    game.Step();
    ASSERT_NE(list->coastSpeed(), 0.0f);
    clicks.clear();
    game.Press(InList());
    EXPECT_EQ(list->coastSpeed(), 0.0f);
    const float caught = list->offset();
    game.Release(InList());
    game.Advance(0.5f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(list->offset(), caught);
}

TEST_F(ListFixture, AButtonOutsideTheListSlidOffOntoItClicksAndDragsNothing) {
    game.Press(Centre(*back));
    EXPECT_TRUE(clicks.empty());  // a button acts when the finger lifts
    SlideTo(game, Centre(*back), InList());  // onto the list and over it
    SlideTo(game, InList(), InList(-200.0f));
    game.Release(InList(-200.0f));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(list->offset(), 0.0f);
    // Several taps in one frame each land, as fast tapping needs.
    game.backend().TapButton(*back);
    game.backend().TapButton(*back);
    game.Step();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ListFixture, TheWheelScrollsByStepsOverTheListOnly) {
    const float step = ScrollView::kWheelStep;
    game.Wheel(InList(), -1.0f);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(list->offset(), step);
    game.Wheel(InList(200.0f), -2.0f);
    EXPECT_FLOAT_EQ(list->offset(), 3.0f * step);
    game.Wheel(InList(), 10.0f);
    EXPECT_FLOAT_EQ(list->offset(), 0.0f);
    game.Wheel(InList(), -100.0f);
    EXPECT_FLOAT_EQ(list->offset(), list->maxOffset());
    game.Wheel(Centre(*back), 3.0f);
    EXPECT_FLOAT_EQ(list->offset(), list->maxOffset());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListFixture, AHiddenOrCoveredOrDisabledListTakesNothing) {
    struct Case {
        const char* what;
        bool holderActive, coverActive, coverBlocks, holderInteractable;
        bool rowClicks;  // whether a tap on the row still reaches it
    };
    const Case cases[] = {
        {"hidden", false, false, true, true, false},
        {"behind a blocking group", true, true, true, true, false},
        {"below a group that is not interactable", true, false, true, false, false},
        {"behind a group that lets taps through", true, true, false, true, true},
    };
    auto& holderGroup = game.Object("holder").AddComponent<WidgetGroup>();
    auto& coverGroup = *game.Object("cover").GetComponent<WidgetGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.Object("holder").SetActive(c.holderActive);
        game.Object("cover").SetActive(c.coverActive);
        coverGroup.blocksRaycasts = c.coverBlocks;
        holderGroup.interactable = c.holderInteractable;
        list->ScrollTo(1000.0f);
        clicks.clear();
        game.Tap(Centre(*rows[6]));
        game.Drag(InList(), InList(-150.0f), 0.1f);
        game.Wheel(InList(), -1.0f);
        const bool scrolls = c.rowClicks;
        EXPECT_EQ(list->offset() != 1000.0f, scrolls);
        EXPECT_EQ(clicks.size(), c.rowClicks ? 1u : 0u);
        list->ScrollTo(1000.0f);
    }
}

TEST_F(ListFixture, ARowOrListThatGoesWhilePressedIsLeftAlone) {
    const Vec2 at = Centre(*rows[1]);
    game.Press(at);
    game.scene().Destroy(rows[1]->gameObject());
    game.Step();
    game.Release(at);
    EXPECT_TRUE(clicks.empty());

    game.Press(InList());
    SlideTo(game, InList(), InList(-50.0f));
    game.scene().Destroy(game.Object("holder"));
    game.Step();
    SlideTo(game, InList(-50.0f), InList(-100.0f));
    game.Release(InList(-100.0f));
    game.TapButton(*back);  // the press of the list is not held any more
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

}  // namespace
}  // namespace rr
