// What a finger does to a button: it looks pressed while held inside, clicks when lifted inside,
// and a finger that slides off before lifting (or a cancelled touch) clicks nothing. The attack
// button's kind (clickOnPress) clicks on the press instead.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DrawList.hpp"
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

// The button covers window pixels x 340..740, y 860..1060 on the 1080x1920 reference screen.
constexpr Vec2 kInside{540.0f, 960.0f};
constexpr Vec2 kNearEdge{735.0f, 1055.0f};
constexpr Vec2 kOutside{540.0f, 1300.0f};

enum class Step { Press, Move, Release, Cancel };
struct Action {
    Step step;
    Vec2 at;
    int clicksAfter;   // clicks counted once this step is handled
    bool looksPressed; // the button's look right after it (a quick click flashes too)
};

struct PressCase {
    const char* why;
    bool clickOnPress;
    bool interactable;
    std::vector<Action> actions;
};

TEST(ButtonPress, ClicksOnReleaseInsideOnlyAndShowsWhileHeld) {
    const PressCase cases[] = {
        {"a tap lifted inside clicks once, on the lift", false, true,
         {{Step::Press, kInside, 0, true}, {Step::Release, kInside, 1, true}}},
        {"a finger that slides off and lifts outside clicks nothing", false, true,
         {{Step::Press, kInside, 0, true},
          {Step::Move, kOutside, 0, false},
          {Step::Release, kOutside, 0, false}}},
        {"sliding back in before lifting still clicks", false, true,
         {{Step::Press, kInside, 0, true},
          {Step::Move, kOutside, 0, false},
          {Step::Move, kNearEdge, 0, true},
          {Step::Release, kNearEdge, 1, true}}},
        {"a cancelled touch clicks nothing", false, true,
         {{Step::Press, kInside, 0, true}, {Step::Cancel, kInside, 0, false}}},
        {"a press outside that slides in and lifts inside clicks nothing", false, true,
         {{Step::Press, kOutside, 0, false},
          {Step::Move, kInside, 0, false},
          {Step::Release, kInside, 0, false}}},
        {"the attack button's kind clicks on the press, and not again on the lift", true, true,
         {{Step::Press, kInside, 1, true}, {Step::Release, kInside, 1, true}}},
        {"a button that does not take taps neither clicks nor looks pressed", false, false,
         {{Step::Press, kInside, 0, false}, {Step::Release, kInside, 0, false}}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestGame game;
        int clicks = 0;
        Button* button = nullptr;
        game.Start("ui", [&](Scene& s) {
            GameObject& canvas = s.CreateWidget("canvas");
            canvas.AddComponent<Canvas>();
            GameObject& o = s.CreateWidget("button", &canvas);
            RectTransform& r = *o.transform().rectTransform();
            r.sizeDelta = {400.0f, 200.0f};
            o.AddComponent<Image>();
            button = &o.AddComponent<Button>();
            button->clickOnPress = c.clickOnPress;
            button->interactable = c.interactable;
            (void)button->onClick.AddListener([&clicks] { ++clicks; });
        });
        for (const Action& a : c.actions) {
            switch (a.step) {
                case Step::Press: game.Press(a.at); break;
                case Step::Move: game.MoveTo(a.at); break;
                case Step::Release: game.Release(a.at); break;
                case Step::Cancel:
                    game.backend().CancelPress();
                    game.Step();
                    break;
            }
            EXPECT_EQ(clicks, a.clicksAfter) << "after the step at " << a.at.x << "," << a.at.y;
            EXPECT_EQ(button->LooksPressed(game.time()), a.looksPressed)
                << "after the step at " << a.at.x << "," << a.at.y;
        }
        // Whatever happened, the pressed look is gone a moment after the finger left.
        game.Advance(0.5f);
        EXPECT_FALSE(button->LooksPressed(game.time()));
        EXPECT_FALSE(button->held());
    }
}

TEST(ButtonPress, APressedButtonDarkensWithWhatItHoldsAndShowsItsPressedPicture) {
    TestGame game;
    game.Start("ui", [&](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& o = s.CreateWidget("button", &canvas);
        o.transform().rectTransform()->sizeDelta = {400.0f, 200.0f};
        o.AddComponent<Image>().picture = PictureNames::Intern("Sprites/UI/Button#0");
        o.AddComponent<Button>().pressedPicture = PictureNames::Intern("Sprites/UI/Button#1");
        GameObject& label = s.CreateWidget("label", &o);
        label.AddComponent<Image>().color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    });
    const auto looks = [&] {
        std::vector<std::pair<std::string, float>> seen;
        for (const UiDraw& d : game.frame().ui)
            seen.emplace_back(PictureNames::Name(d.picture), d.color.r);
        return seen;
    };
    const auto up = looks();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].first, "Sprites/UI/Button#0");
    game.Press(kInside);
    const auto down = looks();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].first, "Sprites/UI/Button#1");
    EXPECT_LT(down[0].second, up[0].second);
    EXPECT_LT(down[1].second, up[1].second);  // the child darkens with its button
    game.MoveTo(kOutside);
    EXPECT_EQ(looks(), up);
}

}  // namespace
}  // namespace rr
