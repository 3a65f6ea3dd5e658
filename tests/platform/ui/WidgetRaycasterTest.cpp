#include "platform/ui/WidgetRaycaster.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

using headless::TestGame;

// A canvas with a button behind a full-screen panel (a widget group holding its own button).
struct HitFixture : ::testing::Test {
    // Declared before game and so destroyed after it, because the click listeners in the scene
    // capture this and write here.
    std::vector<std::string> clicks;
    TestGame game;
    Button* back = nullptr;
    WidgetGroup* outer = nullptr;
    WidgetGroup* inner = nullptr;
    Button* front = nullptr;
    Image* panelImage = nullptr;

    void SetUp() override {
        game.Start("ui", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            back = &MakeButton(s, canvas, "back", {0.0f, 0.0f});

            GameObject& panel = s.CreateWidget("panel", &canvas);
            panel.transform().rectTransform()->StretchToParent();
            outer = &panel.AddComponent<WidgetGroup>();
            panelImage = &panel.AddComponent<Image>();
            GameObject& box = s.CreateWidget("box", &panel);
            box.transform().rectTransform()->sizeDelta = {600.0f, 600.0f};
            inner = &box.AddComponent<WidgetGroup>();
            front = &MakeButton(s, box, "front", {0.0f, 200.0f});
        });
    }
    Button& MakeButton(Scene& s, GameObject& parent, const std::string& name, Vec2 at) {
        GameObject& o = s.CreateWidget(name, &parent);
        o.transform().rectTransform()->anchoredPosition = at;
        o.transform().rectTransform()->sizeDelta = {200.0f, 100.0f};
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        (void)b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string TapBack() {
        clicks.clear();
        game.TapButton(*back);
        return clicks.empty() ? "" : clicks.front();
    }
    std::string TapFront() {
        clicks.clear();
        game.TapButton(*front);
        return clicks.empty() ? "" : clicks.front();
    }
};

TEST_F(HitFixture, NestedGroupsDecideWhichButtonATapReaches) {
    struct Case {
        const char* what;
        bool outerBlocks, outerInteractable, innerBlocks, innerInteractable, image;
        const char* back;   // what a tap on the back button's place reaches
        const char* front;  // ... and on the front button's place
    };
    // Blocking and interactable flags act down the nesting. With the outer group not blocking, the
    // inner group's own true flag does not help: front is skipped and the tap goes through to
    // back. With only the inner group not blocking, the outer one still stops the tap even though
    // its image is no target, so neither button is reached. A group that is not interactable still
    // takes the tap, which is why back stays silent there.
    const Case cases[] = {
        {"panel shown", true, true, true, true, true, "", "front"},
        {"panel image lets taps through, group still blocks", true, true, true, true, false, "",
         "front"},
        {"outer lets taps through: all below it", false, true, true, true, true, "back", ""},
        {"inner lets taps through", true, true, false, true, false, "", ""},
        {"outer not interactable: front ignores, tap still taken", true, false, true, true, true,
         "", ""},
        {"inner not interactable", true, true, true, false, true, "", ""},
    };
    // The scene is kept from case to case, so each case sets all five flags again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outer->blocksRaycasts = c.outerBlocks;
        outer->interactable = c.outerInteractable;
        inner->blocksRaycasts = c.innerBlocks;
        inner->interactable = c.innerInteractable;
        panelImage->raycastTarget = c.image;
        EXPECT_EQ(TapBack(), c.back);
        EXPECT_EQ(TapFront(), c.front);
    }
}

TEST_F(HitFixture, HiddenPanelsAndNonInteractableButtons) {
    game.Object("panel").SetActive(false);
    EXPECT_EQ(TapBack(), "back");
    back->interactable = false;
    EXPECT_EQ(TapBack(), "");
    // Enabled again so that the silence after the next tap can only come from its position.
    back->interactable = true;
    // A tap outside every widget reaches nothing.
    game.Tap({1.0f, 1.0f});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitFixture, ATapOnALabelInsideAButtonClicksTheButton) {
    game.Object("panel").SetActive(false);
    Scene& s = game.scene();
    GameObject& label = s.CreateWidget("label", &back->gameObject());
    // The label is a child of the button and lies over it, so the raycast returns the label
    // itself. The click then has to be passed up to the parent that has the Button.
    label.AddComponent<Text>().raycastTarget = true;
    EXPECT_EQ(WidgetRaycaster::Raycast(s, {540.0f, 960.0f}), &label);
    EXPECT_EQ(TapBack(), "back");
}

TEST_F(HitFixture, ATapOnANestedButtonClicksItAndNotTheOneAroundIt) {
    game.Object("panel").SetActive(false);
    Scene& s = game.scene();
    // A small button in the right half of the back button (200x100 at the centre).
    Button& nested = MakeButton(s, back->gameObject(), "nested", {50.0f, 0.0f});
    nested.transform().rectTransform()->sizeDelta = {80.0f, 60.0f};
    struct Case {
        const char* what;
        Vec2 at;  // window pixels
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"on the nested button", {540.0f + 50.0f, 960.0f}, {"nested"}},
        {"on the outer button beside it", {540.0f - 70.0f, 960.0f}, {"back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        game.Tap(c.at);
        EXPECT_EQ(clicks, c.clicks);
    }
    // A nested button that takes no taps leaves the tap to nothing, not to the button around it.
    nested.interactable = false;
    clicks.clear();
    game.Tap({540.0f + 50.0f, 960.0f});
    EXPECT_TRUE(clicks.empty()) << clicks.front();
}

TEST_F(HitFixture, ScrollViewsClipTaps) {
    game.Object("panel").SetActive(false);
    Scene& s = game.scene();
    GameObject& view = s.CreateWidget("view", &game.Object("canvas"));
    view.transform().rectTransform()->anchoredPosition = {0.0f, -600.0f};
    view.transform().rectTransform()->sizeDelta = {400.0f, 200.0f};
    auto& scroll = view.AddComponent<ScrollView>();
    GameObject& content = s.CreateWidget("content", &view);
    RectTransform& c = *content.transform().rectTransform();
    // The content is anchored to the top edge of the view and takes its width, so its height of
    // 1000 extends downwards from there.
    c.anchorMin = {0.0f, 1.0f};
    c.anchorMax = {1.0f, 1.0f};
    c.pivot = {0.5f, 1.0f};
    c.sizeDelta = {0.0f, 1000.0f};
    scroll.content = &c;
    Button& row = MakeButton(s, content, "row", {0.0f, 0.0f});
    // Anchored to the top centre of the content, so that the y position below counts down from the
    // content's top edge.
    row.transform().rectTransform()->anchorMin =
        row.transform().rectTransform()->anchorMax = {0.5f, 1.0f};
    row.transform().rectTransform()->anchoredPosition = {0.0f, -400.0f};  // below the viewport

    clicks.clear();
    // The row spans 350 to 450 below the content's top while the view shows 0 to 200, so the tap
    // falls outside the clip area.
    game.TapButton(row);
    EXPECT_TRUE(clicks.empty());
    // Content height 1000 minus view height 200 leaves 800 to scroll, and a larger request is
    // clamped to that.
    EXPECT_FLOAT_EQ(scroll.maxOffset(), 800.0f);
    scroll.ScrollTo(5000.0f);
    EXPECT_FLOAT_EQ(scroll.offset(), 800.0f);
    // At offset 350 the row spans 0 to 100 in the view, so the same tap now lands on it.
    scroll.ScrollTo(350.0f);
    game.TapButton(row);
    EXPECT_EQ(clicks, (std::vector<std::string>{"row"}));
}

TEST_F(HitFixture, ListenersCanBeRemovedWhileTheClickIsRaised) {
    game.Object("panel").SetActive(false);
    int calls = 0;
    back->onClick.RemoveAllListeners();
    (void)back->onClick.AddListener([&] {
        ++calls;
        back->onClick.RemoveAllListeners();
        (void)back->onClick.AddListener([&] { calls += 10; });
    });
    (void)back->onClick.AddListener([&] { calls += 100; });  // removed by the first before its turn
    TapBack();
    EXPECT_EQ(calls, 1);
    TapBack();
    EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace rr
