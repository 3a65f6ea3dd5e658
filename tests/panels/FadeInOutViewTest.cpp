#include "panels/FadeInOutView.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "panels/YesNoView.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

using headless::TestGame;

constexpr float kFrame = 1.0f / 60.0f;

// A yes/no dialog over the whole screen, shown, with counters on its buttons.
struct DialogFixture : ::testing::Test {
    TestGame game;
    YesNoView* view = nullptr;
    WidgetGroup* group = nullptr;
    int yesClicks = 0;

    void SetUp() override {
        game.Start("dialog", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& panel = s.CreateWidget("Dialog", &canvas);
            panel.transform().rectTransform()->StretchToParent();
            group = &panel.AddComponent<WidgetGroup>();
            view = &panel.AddComponent<YesNoView>();
            GameObject& yes = s.CreateWidget("Yes", &panel);
            view->yesButton = &yes.AddComponent<Button>();
            GameObject& no = s.CreateWidget("No", &panel);
            no.transform().rectTransform()->anchoredPosition = {0.0f, -300.0f};
            view->noButton = &no.AddComponent<Button>();
        });
        (void)view->YesButton().onClick.AddListener([this] { ++yesClicks; });
    }
};

TEST_F(DialogFixture, HideStopsTapsAtOnceWhileTheAlphaFollowsTheEase) {
    view->Hide(0.25f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    game.TapButton(view->YesButton());
    EXPECT_EQ(yesClicks, 0);
    // The tap has used one frame of the fade. At 1/15 of the way OutQuad has covered about 0.13,
    // so the alpha is still near 0.87.
    EXPECT_GT(group->alpha, 0.5f);  // still visible

    game.Advance(0.125f - kFrame);  // midpoint of the fade, counted from the call
    // OutQuad gives 0.75 at the midpoint, so the alpha should be near 0.25. A linear fade would be
    // at 0.5, well outside the tolerance.
    EXPECT_NEAR(group->alpha, 1.0f - EaseEvaluate(Ease::OutQuad, 0.5f), 0.05f);
    game.Advance(0.125f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(DialogFixture, ShowTakesTapsWhileStillFadingIn) {
    view->Hide(0.0f);
    // The alpha is read only after a frame has run, even for a fade of zero length.
    game.Step();
    ASSERT_FLOAT_EQ(group->alpha, 0.0f);

    view->Show(0.25f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    game.TapButton(view->YesButton());
    EXPECT_EQ(yesClicks, 1);
    EXPECT_LT(group->alpha, 0.5f);
    game.Advance(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(DialogFixture, TheLastCallDecidesWhereAnOverlappingFadeEnds) {
    // A long hide overtaken by a short show must not finish the hide afterwards and leave an
    // invisible panel that takes taps.
    view->Hide(0.5f);
    game.Advance(0.1f);
    // This show ends at 0.2 s and the hide would have ended at 0.5 s. The check at 0.7 s lies
    // after both.
    view->Show(0.1f);
    game.Advance(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);

    // The same overlap the other way round: a long show overtaken by a short hide must end
    // invisible.
    view->Show(0.5f);
    game.Advance(0.1f);
    view->Hide(0.1f);
    game.Advance(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(DialogFixture, ReturnsTheFadeTweenToWaitOn) {
    double endedAt = -1.0;
    const double start = game.time();
    view->Hide(0.5f).OnEnd([&](bool completed) {
        // The flag tells a finished fade from one that was cut short; in the second case endedAt
        // stays at -1 and the check fails.
        if (completed)
            endedAt = game.time();
    });
    game.Advance(1.0f);
    EXPECT_NEAR(endedAt - start, 0.5, kFrame + 1e-6);
}

TEST(FadeInOutView, NamesTheObjectWithoutAWidgetGroup) {
    TestGame game;
    FadeInOutView* view = nullptr;
    game.Start("broken", [&](Scene& s) {
        view = &s.CreateWidget("NoGroupPanel").AddComponent<FadeInOutView>();
    });
    try {
        view->Show(0.25f);
        ADD_FAILURE() << "Show without a widget group";
    } catch (const std::logic_error& e) {
        // The message has to carry the object's name, so that a badly built panel can be found
        // from the error alone.
        EXPECT_NE(std::string(e.what()).find("NoGroupPanel"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr
