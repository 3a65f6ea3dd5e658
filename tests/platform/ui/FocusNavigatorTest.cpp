// Playing the interface with keys and a gamepad: the focus moves to the nearest button in the
// arrow's direction among those a finger could press now, Enter presses it through its own
// click, Space strikes with the attack button once a press, Escape presses the way out of the
// topmost panel, a list scrolls to the focused row, and a touch hides the focus.

#include "platform/ui/FocusNavigator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

using headless::TestGame;

// Canvas units, y up from the centre of the 1080x1920 reference:
//
//     tl (-300, 500)        tr (300, 500)
//     ml (-300, 0)          mr (300, 0)
//          attack (-100, -600)          hidden (300, -600), not active
//
// and a panel (stretched over the screen, blocking) with ok (-250, 0) and no (250, 0, cancel),
// shown by OpenPanel.
struct KeyFocus : ::testing::Test {
    std::unique_ptr<TestGame> game;
    std::map<std::string, int> clicks;
    std::map<std::string, Button*> buttons;
    GameObject* panel = nullptr;

    void SetUp() override { Build(); }
    // A new game, its focus never shown yet.
    void Build() {
        clicks.clear();
        buttons.clear();
        game = std::make_unique<TestGame>();
        game->Start("keys", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            Make(s, canvas, "tl", {-300, 500});
            Make(s, canvas, "tr", {300, 500});
            Make(s, canvas, "ml", {-300, 0});
            Make(s, canvas, "mr", {300, 0});
            Make(s, canvas, "attack", {-100, -600}).clickOnPress = true;
            Make(s, canvas, "hidden", {300, -600}).gameObject().SetActive(false);
            panel = &s.CreateWidget("panel", &canvas);
            panel->transform().rectTransform()->StretchToParent();
            panel->AddComponent<WidgetGroup>();
            panel->AddComponent<Image>();
            Make(s, *panel, "ok", {-250, 0});
            Make(s, *panel, "no", {250, 0}).cancel = true;
            panel->SetActive(false);
        });
    }
    Button& Make(Scene& s, GameObject& parent, const std::string& name, Vec2 at) {
        GameObject& o = s.CreateWidget(name, &parent);
        RectTransform& r = *o.transform().rectTransform();
        r.sizeDelta = {400.0f, 200.0f};
        r.anchoredPosition = at;
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        (void)b.onClick.AddListener([this, name] { ++clicks[name]; });
        buttons[name] = &b;
        return b;
    }
    FocusNavigator& focus() { return game->engine().focus(); }
    std::string Focused() {
        const Button* b = focus().focused();
        return b ? b->gameObject().name() : "";
    }
    // A key goes down and up on the next two frames.
    void Press(rr::Key key) { game->PressKey(key); }
    int Clicks() const {
        int n = 0;
        for (const auto& [name, count] : clicks)
            n += count;
        return n;
    }
};

TEST_F(KeyFocus, ArrowsMoveToTheNearestButtonAheadAndTheFirstKeyOnlyShowsTheFocus) {
    EXPECT_FALSE(focus().shown()) << "no focus before a key is used";
    Press(Key::Down);
    EXPECT_TRUE(focus().shown());
    EXPECT_EQ(Focused(), "tl") << "the first key shows the topmost, leftmost button";
    struct Move {
        rr::Key key;
        const char* to;
    };
    const Move moves[] = {
        {Key::Right, "tr"}, {Key::Right, "tr"},  // nothing further right: it stays
        {Key::Down, "mr"},  {Key::Left, "ml"},   {Key::Down, "attack"},
        {Key::Up, "ml"},  // straight ahead beats the one up and to the side
        {Key::Right, "mr"},
        {Key::Down, "attack"},  // the button right below is hidden; the one aside is next
        {Key::Right, "mr"},     // nothing straight to the right: the nearest ahead at all
        {Key::Up, "tr"},    {Key::Up, "tr"},
    };
    for (const Move& m : moves) {
        Press(m.key);
        EXPECT_EQ(Focused(), m.to) << "after key " << static_cast<int>(m.key);
    }
    EXPECT_EQ(Clicks(), 0) << "moving the focus presses nothing";

    // A touch hides the focus and clicks as it always did.
    game->TapButton(*buttons["mr"]);
    EXPECT_FALSE(focus().shown());
    EXPECT_EQ(clicks["mr"], 1);
    Press(Key::Left);
    EXPECT_TRUE(focus().shown());
    EXPECT_EQ(Focused(), "tr") << "the first key after a touch shows the focus where it was";
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(KeyFocus, EnterPressesTheFocusedButtonOnceThroughItsClickAndLooksPressed) {
    Press(Key::Down);
    Press(Key::Right);
    ASSERT_EQ(Focused(), "tr");
    game->backend().KeyDown(Key::Return);
    game->Step();
    EXPECT_EQ(clicks["tr"], 1);
    EXPECT_TRUE(buttons["tr"]->LooksPressed(game->time())) << "the same flash as a tap";
    game->Step(30);  // held: no repeat
    game->backend().KeyUp(Key::Return);
    game->Step();
    EXPECT_EQ(clicks["tr"], 1);
    EXPECT_FALSE(buttons["tr"]->LooksPressed(game->time()));
    Press(Key::Return);
    EXPECT_EQ(clicks["tr"], 2);
    EXPECT_EQ(Clicks(), 2);

    // A button that takes no taps takes no key either, and the focus leaves it.
    buttons["tr"]->interactable = false;
    Press(Key::Return);
    EXPECT_EQ(clicks["tr"], 2);
    EXPECT_NE(Focused(), "tr");
}

TEST_F(KeyFocus, SpaceStrikesOncePerPressAndNeverPressesAnotherButton) {
    game->backend().KeyDown(Key::Space);
    game->Step();
    EXPECT_EQ(clicks["attack"], 1) << "Space strikes before any focus was shown";
    game->Step(60);
    EXPECT_EQ(clicks["attack"], 1) << "a held key strikes once";
    game->backend().KeyUp(Key::Space);
    game->Step();
    for (int i = 0; i < 4; ++i)
        Press(Key::Space);
    EXPECT_EQ(clicks["attack"], 5);
    Press(Key::Up);  // focus on a button above
    ASSERT_NE(Focused(), "attack");
    Press(Key::Space);
    EXPECT_EQ(clicks["attack"], 6);
    EXPECT_EQ(Clicks(), 6) << "Space strikes, it does not press the focused button";

    // Without an attack button in reach Space does nothing.
    buttons["attack"]->interactable = false;
    Press(Key::Space);
    EXPECT_EQ(Clicks(), 6);
}

TEST_F(KeyFocus, EnterWithoutAShownFocusStrikesWhereThereIsAnAttackButton) {
    Press(Key::Return);
    EXPECT_EQ(clicks["attack"], 1);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(KeyFocus, APanelTakesTheFocusEscapePressesItsWayOutAndTheFocusComesBack) {
    Press(Key::Down);
    Press(Key::Right);
    Press(Key::Down);
    ASSERT_EQ(Focused(), "mr");
    Press(Key::Escape);
    EXPECT_EQ(Clicks(), 0) << "no way out on the screen: Escape presses nothing";

    panel->SetActive(true);
    game->Step();
    EXPECT_EQ(Focused(), "ok") << "the panel's first button that is no way out";
    std::vector<std::string> reached;
    for (const FocusNavigator::Target& t : FocusNavigator::Reachable(game->scene()))
        reached.push_back(t.button->gameObject().name());
    EXPECT_EQ(reached, (std::vector<std::string>{"ok", "no"})) << "the covered buttons are out";
    Press(Key::Left);
    EXPECT_EQ(Focused(), "ok");
    Press(Key::Escape);
    EXPECT_EQ(clicks["no"], 1);
    EXPECT_EQ(Clicks(), 1);

    panel->SetActive(false);
    game->Step();
    EXPECT_EQ(Focused(), "mr") << "back where it was before the panel";

    // A panel still fading in offers nothing yet.
    panel->GetComponent<WidgetGroup>()->alpha = 0.5f;
    panel->SetActive(true);
    game->Step();
    Press(Key::Escape);
    EXPECT_EQ(clicks["no"], 1);
}

// The gamepad's d-pad (or stick), A and B do what the arrows, Enter and Escape do.
TEST_F(KeyFocus, TheGamepadDoesWhatTheKeysDo) {
    const std::vector<std::pair<rr::Key, rr::Key>> steps = {
        {Key::Down, Key::PadDown},     {Key::Right, Key::PadRight}, {Key::Down, Key::PadDown},
        {Key::Left, Key::PadLeft},     {Key::Return, Key::PadA},    {Key::Down, Key::PadDown},
        {Key::Return, Key::PadA},      {Key::Up, Key::PadUp},
    };
    std::vector<std::string> byKeys;
    for (const auto& [key, pad] : steps) {
        Press(key);
        byKeys.push_back(Focused() + ":" + std::to_string(Clicks()));
    }
    panel->SetActive(true);
    game->Step();
    Press(Key::Escape);
    byKeys.push_back(Focused() + ":" + std::to_string(clicks["no"]));

    Build();
    std::vector<std::string> byPad;
    for (const auto& [key, pad] : steps) {
        Press(pad);
        byPad.push_back(Focused() + ":" + std::to_string(Clicks()));
    }
    panel->SetActive(true);
    game->Step();
    Press(Key::PadB);
    byPad.push_back(Focused() + ":" + std::to_string(clicks["no"]));
    EXPECT_EQ(byPad, byKeys);
    EXPECT_EQ(byKeys[4], "ml:1") << "A pressed the focused button";
    EXPECT_EQ(byKeys.back(), "ok:1") << "B answered no";
}

// 30 rows of 200 units in a 1000-unit view below a button.
struct KeyFocusList : ::testing::Test {
    static constexpr int kRows = 30;
    TestGame game;
    ScrollView* view = nullptr;
    std::vector<Button*> rows;
    int clicked = -1;

    void SetUp() override {
        game.Start("list", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            GameObject& back = s.CreateWidget("back", &canvas);
            back.transform().rectTransform()->sizeDelta = {400.0f, 150.0f};
            back.transform().rectTransform()->anchoredPosition = {0.0f, 800.0f};
            back.AddComponent<Image>();
            back.AddComponent<Button>();
            GameObject& area = s.CreateWidget("view", &canvas);
            area.transform().rectTransform()->sizeDelta = {800.0f, 1000.0f};
            view = &area.AddComponent<ScrollView>();
            GameObject& content = s.CreateWidget("content", &area);
            RectTransform& c = *content.transform().rectTransform();
            c.anchorMin = {0.0f, 1.0f};
            c.anchorMax = {1.0f, 1.0f};
            c.pivot = {0.5f, 1.0f};
            c.sizeDelta = {0.0f, kRows * 200.0f};
            view->content = &c;
            for (int i = 0; i < kRows; ++i) {
                GameObject& o = s.CreateWidget("row" + std::to_string(i), &content);
                RectTransform& r = *o.transform().rectTransform();
                r.anchorMin = r.anchorMax = {0.5f, 1.0f};
                r.pivot = {0.5f, 1.0f};
                r.anchoredPosition = {0.0f, -200.0f * static_cast<float>(i)};
                r.sizeDelta = {800.0f, 200.0f};
                o.AddComponent<Image>();
                Button& b = o.AddComponent<Button>();
                (void)b.onClick.AddListener([this, i] { clicked = i; });
                rows.push_back(&b);
            }
        });
    }
    int FocusedRow() {
        for (int i = 0; i < kRows; ++i) {
            if (game.engine().focus().focused() == rows[static_cast<std::size_t>(i)])
                return i;
        }
        return -1;
    }
    bool RowInSight(int i) const {
        const PixelRect v = view->transform().rectTransform()->ScreenRect();
        const PixelRect r = rows[static_cast<std::size_t>(i)]->transform().rectTransform()->ScreenRect();
        return r.y >= v.y - 0.5f && r.y + r.h <= v.y + v.h + 0.5f;
    }
};

TEST_F(KeyFocusList, DownWalksEveryRowScrollingEachIntoSightAndUpLeavesTheListAtTheTop) {
    game.PressKey(Key::Down);
    ASSERT_EQ(game.engine().focus().focused()->gameObject().name(), "back");
    for (int i = 0; i < kRows; ++i) {
        game.PressKey(Key::Down);
        ASSERT_EQ(FocusedRow(), i);
        EXPECT_TRUE(RowInSight(i)) << "row " << i << " at offset " << view->offset();
    }
    EXPECT_FLOAT_EQ(view->offset(), view->maxOffset());
    game.PressKey(Key::Down);
    EXPECT_EQ(FocusedRow(), kRows - 1) << "the last row is the end";
    game.PressKey(Key::Return);
    EXPECT_EQ(clicked, kRows - 1) << "Enter presses a row as a tap does";
    for (int i = kRows - 2; i >= 0; --i) {
        game.PressKey(Key::Up);
        ASSERT_EQ(FocusedRow(), i);
        EXPECT_TRUE(RowInSight(i));
    }
    EXPECT_FLOAT_EQ(view->offset(), 0.0f);
    game.PressKey(Key::Up);
    EXPECT_EQ(game.engine().focus().focused()->gameObject().name(), "back");
}

}  // namespace
}  // namespace rr
