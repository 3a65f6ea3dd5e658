// The screen's safe area (Canvas::SetSafeArea): widgets anchored to an edge keep out of the
// insets, stretched ones still cover the screen, and taps find widgets where they are drawn.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace rr {
namespace {

using headless::TestGame;

// A 1080x2340 screen (9:19.5, a notched phone): the reference width fills it, so the canvas
// scale stays 1 with the insets below and every distance is in window pixels.
constexpr Vec2 kScreen{1080.0f, 2340.0f};
constexpr ScreenInsets kNotch{132.0f, 0.0f, 102.0f, 0.0f};

struct WidgetSpec {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchored, size;
    const char* parent = nullptr;  // another widget of the list, placed before it; else the canvas
};

// Widgets of the kinds a scene has: edge-anchored buttons and labels, a stretched backdrop, a bar
// stretched along the bottom, and a centred panel.
const WidgetSpec kWidgets[] = {
    {"bottomButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {400.0f, 200.0f}},
    {"topLabel", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -20.0f}, {300.0f, 80.0f}},
    {"backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"bottomBar", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 120.0f}},
    {"centrePanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 600.0f}},
    // A full-screen menu holding a banner at its top, a button at its bottom and its own cover;
    // and a label at the top of the centred panel, which follows the panel, not the screen.
    {"menu", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"menuBanner", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {980.0f, 130.0f},
     "menu"},
    {"menuButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {400.0f, 200.0f},
     "menu"},
    {"menuCover", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, "menu"},
    {"panelTitle", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {500.0f, 80.0f},
     "centrePanel"},
};

// `after` is `before` moved `dy` down the screen, and nothing else changed.
void ExpectMovedDown(const PixelRect& before, const PixelRect& after, float dy) {
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.w, before.w);
    EXPECT_FLOAT_EQ(after.y, before.y + dy);
    EXPECT_FLOAT_EQ(after.h, before.h);
}

struct SafeAreaFixture : ::testing::Test {
    std::vector<std::string> clicks;

    void TearDown() override { Canvas::SetSafeArea({}); }

    // A scene with every widget of kWidgets on one canvas, the bottom button tappable.
    void Build(TestGame& game) {
        game.Start("ui", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            for (const WidgetSpec& w : kWidgets) {
                GameObject& o = s.CreateWidget(w.name, w.parent ? s.Find(w.parent) : &canvas);
                RectTransform& r = *o.transform().rectTransform();
                r.anchorMin = w.anchorMin;
                r.anchorMax = w.anchorMax;
                r.pivot = w.pivot;
                r.anchoredPosition = w.anchored;
                r.sizeDelta = w.size;
                if (std::string(w.name) == "bottomButton") {
                    o.AddComponent<Image>();
                    (void)o.AddComponent<Button>().onClick.AddListener(
                        [this] { clicks.push_back("bottomButton"); });
                }
            }
        });
    }
    static PixelRect RectOf(TestGame& game, const char* name) {
        return game.scene().Find(name)->transform().rectTransform()->ScreenRect();
    }
    // The screen rectangles of kWidgets, by name, on a kScreen game with the safe area as set.
    std::map<std::string, PixelRect> Layout() {
        TestGame game{kScreen};
        Build(game);
        std::map<std::string, PixelRect> rects;
        for (const WidgetSpec& w : kWidgets)
            rects[w.name] = RectOf(game, w.name);
        return rects;
    }
};

TEST_F(SafeAreaFixture, EdgeWidgetsKeepOutOfTheInsetsAndStretchedOnesCoverTheScreen) {
    const auto plain = Layout();
    Canvas::SetSafeArea(kNotch);
    const auto notched = Layout();

    struct Expected {
        const char* name;
        float dy;  // how far the widget moves down the screen (window pixels)
    };
    const Expected cases[] = {
        {"bottomButton", -kNotch.bottom},
        {"topLabel", kNotch.top},
        {"backdrop", 0.0f},
        {"bottomBar", -kNotch.bottom},
        // The centre of the safe area lies (top - bottom) / 2 below the screen's.
        {"centrePanel", (kNotch.top - kNotch.bottom) / 2},
        {"panelTitle", (kNotch.top - kNotch.bottom) / 2},
        // A full-screen menu passes the safe area on: its banner clears the notch.
        {"menuBanner", kNotch.top},
        {"menuButton", -kNotch.bottom},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect after = notched.at(c.name);
        ExpectMovedDown(plain.at(c.name), after, c.dy);
        // Every widget but the backdrop lies inside the safe area.
        if (std::string(c.name) != "backdrop") {
            EXPECT_GE(after.y, kNotch.top);
            EXPECT_LE(after.y + after.h, kScreen.y - kNotch.bottom);
        }
    }
    // The backdrops still cover the screen, and the bar reaches its edges across.
    for (const char* cover : {"backdrop", "menu", "menuCover"}) {
        SCOPED_TRACE(cover);
        ExpectMovedDown(plain.at(cover), notched.at(cover), 0.0f);
        EXPECT_FLOAT_EQ(notched.at(cover).h, kScreen.y);
        EXPECT_FLOAT_EQ(notched.at(cover).y, 0.0f);
    }
    EXPECT_FLOAT_EQ(notched.at("bottomBar").w, kScreen.x);
}

TEST_F(SafeAreaFixture, TheTransformsPositionAgreesWithTheDrawnRectangle) {
    // Both resolve the anchors in the safe area: the bottom button's pivot is its bottom centre.
    Canvas::SetSafeArea(kNotch);
    TestGame game{kScreen};
    Build(game);
    // The same holds for a button inside the full-screen menu, one level further down.
    for (const char* name : {"bottomButton", "menuButton"}) {
        SCOPED_TRACE(name);
        const Vec3 at = game.scene().Find(name)->transform().position();
        const PixelRect drawn = RectOf(game, name);
        EXPECT_FLOAT_EQ(at.x, drawn.x + drawn.w / 2);
        EXPECT_FLOAT_EQ(kScreen.y - at.y, drawn.y + drawn.h);
    }
}

TEST_F(SafeAreaFixture, ATapFindsTheButtonWhereTheInsetMovedIt) {
    TestGame game{kScreen};
    Build(game);
    const PixelRect plain = RectOf(game, "bottomButton");
    // Insets given while the scene runs apply from the next frame.
    Canvas::SetSafeArea({0.0f, 0.0f, 300.0f, 0.0f});
    game.Step();
    const PixelRect moved = RectOf(game, "bottomButton");
    ASSERT_FLOAT_EQ(moved.y, plain.y - 300.0f);

    // Its old place, below the new one's bottom edge, is no longer the button.
    game.Tap({plain.x + plain.w / 2, plain.y + plain.h - 10.0f});
    EXPECT_TRUE(clicks.empty());
    game.Tap({moved.x + moved.w / 2, moved.y + moved.h / 2});
    EXPECT_EQ(clicks, std::vector<std::string>{"bottomButton"});
}

TEST_F(SafeAreaFixture, TheReferenceLayoutIsScaledToFitTheSafeAreaAndInsetsAreCutToTheScreen) {
    // A 9:16 screen whose insets take a tenth of its height: the layout shrinks to 0.9.
    Canvas::SetSafeArea({96.0f, 0.0f, 96.0f, 0.0f});
    TestGame game{{1080.0f, 1920.0f}};
    Build(game);
    const Canvas& canvas = *game.scene().Find("canvas")->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.9f);
    EXPECT_FLOAT_EQ(RectOf(game, "centrePanel").w, 540.0f);
    EXPECT_FLOAT_EQ(RectOf(game, "bottomButton").y + RectOf(game, "bottomButton").h,
                    1920.0f - 96.0f - 40.0f * 0.9f);

    // Insets larger than the screen leave an empty safe area at the screen's edge, not a
    // negative one: the canvas falls back to the plain scale and nothing is undefined.
    Canvas::SetSafeArea({5000.0f, 0.0f, 5000.0f, 0.0f});
    game.Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(canvas.safeRect().h, 0.0f);
}

TEST_F(SafeAreaFixture, InsetsTakenBackLeaveThePlainLayout) {
    const auto plain = Layout();
    Canvas::SetSafeArea(kNotch);
    Canvas::SetSafeArea({});
    const auto again = Layout();
    for (const WidgetSpec& w : kWidgets) {
        SCOPED_TRACE(w.name);
        ExpectMovedDown(plain.at(w.name), again.at(w.name), 0.0f);
    }
}

}  // namespace
}  // namespace rr
