#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {
namespace {

using headless::TestGame;

// z defaults to 0, so flat cases can leave it out but still have it checked.
void ExpectVec(Vec3 v, float x, float y, float z = 0.0f) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Starts an empty scene before each test. Objects are made in that scene and belong to the running
// game, so the tests hold them by reference only.
struct TransformFixture : ::testing::Test {
    TestGame game;
    void SetUp() override {
        game.Start("s", [](Scene&) {});
    }
    Scene& scene() { return game.scene(); }
};

TEST_F(TransformFixture, WorldPositionFollowsParentsPositionAndScale) {
    GameObject& a = scene().CreateObject("a");
    a.transform().SetLocalPosition({10.0f, 5.0f, 0.0f});
    a.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& b = scene().CreateObject("b", &a);
    b.transform().SetLocalPosition({1.0f, -1.0f, 3.0f});
    // Parent position plus parent scale times local position: 10 + 2 * 1 = 12, 5 + 2 * -1 = 3 and
    // 0 + 1 * 3 = 3.
    ExpectVec(b.transform().position(), 12.0f, 3.0f, 3.0f);

    b.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5 and (0 - 5) / 2 = -2.5.
    ExpectVec(b.transform().localPosition(), -5.0f, -2.5f);
    ExpectVec(b.transform().lossyScale(), 2.0f, 2.0f, 1.0f);
}

TEST_F(TransformFixture, DetachingToTheTopLevelKeepsWorldPlacement) {
    GameObject& road = scene().CreateObject("road");
    road.transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    road.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject& block = scene().CreateObject("block", &road);
    block.transform().SetLocalPosition({2.0f, 2.0f, 0.0f});

    block.transform().SetParent(nullptr);
    EXPECT_EQ(road.transform().childCount(), 0u);
    // World placement before the detach was 3 + 0.5 * 2 = 4 and 4 + 0.5 * 2 = 5. At the top level
    // these become the local values, together with the scale 0.5.
    ExpectVec(block.transform().position(), 4.0f, 5.0f);
    ExpectVec(block.transform().lossyScale(), 0.5f, 0.5f, 1.0f);

    // Without keeping the world placement the local values stay.
    block.transform().SetParent(&road.transform(), false);
    ExpectVec(block.transform().localPosition(), 4.0f, 5.0f);
    // The local (4, 5) is now read through the road again: 3 + 0.5 * 4 = 5 and 4 + 0.5 * 5 = 6.5.
    ExpectVec(block.transform().position(), 5.0f, 6.5f);
    EXPECT_EQ(&road.transform().GetChild(0), &block.transform());
}

TEST_F(TransformFixture, ParentingIntoItsOwnSubtreeIsRefused) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b", &a);
    // Either call would close a loop in the tree. The refusal must also leave the tree as it was,
    // which the parent check below confirms.
    EXPECT_THROW(a.transform().SetParent(&b.transform()), std::invalid_argument);
    EXPECT_THROW(a.transform().SetParent(&a.transform()), std::invalid_argument);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformFixture, ActiveInHierarchyNeedsEveryAncestorActive) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b", &a);
    a.SetActive(false);
    // activeSelf is the object's own flag and ignores the parent; only activeInHierarchy combines
    // the two.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(b.activeInHierarchy());

    // The answer is kept between changes: each kind of change must show through at once, also
    // to a grandchild that was asked before.
    GameObject& c = scene().CreateObject("c", &b);
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    // Asking here gives c an answer that the following changes have to replace. Without this call
    // a stale answer could go unnoticed.
    EXPECT_TRUE(c.activeInHierarchy());
    b.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    b.transform().SetParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    // b was detached from a before this, so destroying it turns c inactive but leaves a alone. c
    // is still read through its reference after the call.
    scene().Destroy(b);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(a.activeInHierarchy());
}

// A half-size window: the canvas scales the 1080x1920 reference by 0.5.
struct CanvasFixture : ::testing::Test {
    TestGame game{{540.0f, 960.0f}};
    // Set by SetUp while the scene is built; the tests use it as the parent of their widgets.
    RectTransform* root = nullptr;
    void SetUp() override {
        game.Start("ui", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            root = canvas.transform().rectTransform();
        });
    }
    // Makes a widget below the given parent with default layout values. All of them are named "w",
    // so tests keep the returned reference instead of looking them up by path.
    RectTransform& Widget(RectTransform& parent) {
        return *game.scene().CreateWidget("w", &parent.gameObject()).transform().rectTransform();
    }
};

// Window pixels with y growing downwards from the top edge, unlike anchors and world positions,
// where y grows upwards.
void ExpectRect(PixelRect r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST_F(CanvasFixture, CanvasCoversTheScreenInReferenceUnits) {
    EXPECT_FLOAT_EQ(root->size().x, 1080.0f);
    EXPECT_FLOAT_EQ(root->size().y, 1920.0f);
    // 1080 * 0.5 = 540 and 1920 * 0.5 = 960. The root's world position checked next is the centre
    // of that area, (270, 480).
    ExpectRect(root->ScreenRect(), 0.0f, 0.0f, 540.0f, 960.0f);
    // One world unit on the canvas is one window pixel, y up.
    ExpectVec(root->transform().position(), 270.0f, 480.0f);
}

TEST_F(CanvasFixture, AnchorsPivotAndSizeLayOutTheRectangle) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        PixelRect expected;  // window pixels at scale 0.5
    };
    // Layout is done in reference units and then halved. Centred: 200 * 0.5 = 100 wide, so x is
    // 270 - 50 = 220, and y is 480 - 25 = 455. At the bottom: 100 * 0.5 = 50 high, so y is 960 -
    // 50 = 910. Full stretch: (1080 - 80) * 0.5 = 500 wide, with the 40 margin showing as 20.
    const Case cases[] = {
        // centred 200x100
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        // top-left corner, pivot top-left, 20 in from the edges
        {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}, {10, 10, 100, 50}},
        // stretched over the width, 100 high at the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 910, 540, 50}},
        // full stretch with a 40 margin
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}, {20, 20, 500, 920}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Widget(*root);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchored;
        r.sizeDelta = c.sizeDelta;
        // Names the case in a failure message, since all cases share the same assertion lines.
        SCOPED_TRACE(testing::Message() << "expected x " << c.expected.x << " y " << c.expected.y);
        ExpectRect(r.ScreenRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST_F(CanvasFixture, SizeAlongAnAxisKeepsTheAnchors) {
    RectTransform& bar = Widget(*root);
    bar.anchorMin = {0.0f, 0.5f};
    bar.anchorMax = {1.0f, 0.5f};
    // The width anchors span the whole parent, so sizeDelta holds the difference, 600 - 1080 =
    // -480. Vertically the anchors coincide, and the size is then the delta itself.
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600.0f);
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40.0f);
    EXPECT_FLOAT_EQ(bar.size().x, 600.0f);
    EXPECT_FLOAT_EQ(bar.size().y, 40.0f);
    EXPECT_FLOAT_EQ(bar.sizeDelta.x, 600.0f - 1080.0f);
    EXPECT_FLOAT_EQ(bar.anchorMax.x, 1.0f);
}

TEST_F(CanvasFixture, MovingAWidgetByTheScreenHeightTakesItOffTheScreen) {
    RectTransform& card = Widget(*root);
    const Vec3 rest = card.transform().position();
    const float screenHeight = game.scene().screenSize().y;
    // World units are window pixels here, so moving up by the window height of 960 is 960 / 0.5 =
    // 1920 reference units in anchoredPosition.
    card.transform().SetPosition({rest.x, rest.y + screenHeight, rest.z});
    EXPECT_FLOAT_EQ(card.anchoredPosition.y, 1920.0f);  // reference units
    // The bottom edge, y + h, must lie at or above the window's top edge, which is y 0.
    EXPECT_LE(card.ScreenRect().y + card.ScreenRect().h, 0.0f);
    card.transform().SetPosition(rest);
    EXPECT_FLOAT_EQ(card.anchoredPosition.y, 0.0f);
}

TEST_F(CanvasFixture, ReparentingAWidgetKeepsItsScreenPlace) {
    RectTransform& panel = Widget(*root);
    panel.anchoredPosition = {100.0f, 200.0f};
    panel.sizeDelta = {400.0f, 400.0f};
    RectTransform& icon = Widget(panel);
    icon.anchoredPosition = {10.0f, 10.0f};
    const PixelRect before = icon.ScreenRect();
    // Without a second argument SetParent keeps the world placement. The rectangles are compared
    // because the authored position was relative to the panel.
    icon.transform().SetParent(&root->transform());
    const PixelRect after = icon.ScreenRect();
    ExpectRect(after, before.x, before.y, before.w, before.h);
}

}  // namespace
}  // namespace rr
