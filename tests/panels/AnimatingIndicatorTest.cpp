#include "panels/AnimatingIndicator.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/Slider.hpp"

namespace rr {
namespace {

using headless::TestGame;

// One step of the game clock, used as slack because a tween's end is only noticed on a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Two indicators: one with a back slider, one with the front slider alone.
struct IndicatorFixture : ::testing::Test {
    TestGame game;
    // Both bars belong to the scene; these pointers are set while Start builds it.
    AnimatingIndicator* both = nullptr;
    AnimatingIndicator* frontOnly = nullptr;

    void SetUp() override {
        game.Start("bars", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            both = &MakeBar(s, canvas, "HpBar", true);
            frontOnly = &MakeBar(s, canvas, "TimerBar", false);
        });
    }

    static AnimatingIndicator& MakeBar(Scene& s, GameObject& parent, const char* name,
                                       bool withBack) {
        GameObject& bar = s.CreateWidget(name, &parent);
        AnimatingIndicator& indicator = bar.AddComponent<AnimatingIndicator>();
        // Without a back bar the pointer stays null, which is what the tests check before they
        // read it.
        if (withBack)
            indicator.backgroundSlider = &s.CreateWidget("Back", &bar).AddComponent<Slider>();
        indicator.frontSlider = &s.CreateWidget("Front", &bar).AddComponent<Slider>();
        return indicator;
    }

    // Game seconds from now until `tween` ends.
    double EndTime(Tween tween) {
        // Stays negative if the tween does not end within the 2 s below, so the result can't match
        // an expected time.
        double endedAt = -1.0;
        const double start = game.time();
        tween.OnEnd([&](bool) { endedAt = game.time(); });
        game.Advance(2.0f);
        return endedAt - start;
    }
};

TEST_F(IndicatorFixture, InitializeSetsTheMaximumOfEverySlider) {
    both->Initialize();
    EXPECT_FLOAT_EQ(both->maxValue, 1.0f);
    EXPECT_FLOAT_EQ(both->frontSlider->maxValue(), 1.0f);
    // A second call replaces the maximum of the first, on the indicator and on both sliders.
    both->Initialize(250.0f);
    EXPECT_FLOAT_EQ(both->maxValue, 250.0f);
    EXPECT_FLOAT_EQ(both->frontSlider->maxValue(), 250.0f);
    EXPECT_FLOAT_EQ(both->backgroundSlider->maxValue(), 250.0f);
    frontOnly->Initialize(8.0f);
    EXPECT_FLOAT_EQ(frontOnly->frontSlider->maxValue(), 8.0f);
}

TEST_F(IndicatorFixture, ClampsValuesIntoTheBar) {
    struct Case {
        float value;
        float shown;
    };
    const Case cases[] = {
        {-5.0f, 0.0f}, {0.0f, 0.0f}, {37.5f, 37.5f}, {100.0f, 100.0f}, {101.0f, 100.0f}};
    for (AnimatingIndicator* bar : {both, frontOnly}) {
        bar->Initialize(100.0f);
        for (const Case& c : cases) {
            bar->SetValue(c.value);
            EXPECT_FLOAT_EQ(bar->frontSlider->value(), c.shown) << c.value;
            if (bar->backgroundSlider) {
                EXPECT_FLOAT_EQ(bar->backgroundSlider->value(), c.shown) << c.value;
            }
        }
        // The same limits hold for animated values. Each case restarts from 50 so that the bar has
        // a way to go, and 0.6 s outlasts the 0.5 s of the back bar.
        for (const Case& c : cases) {
            bar->SetValue(50.0f);
            bar->AnimateValue(c.value);
            game.Advance(0.6f);
            EXPECT_FLOAT_EQ(bar->frontSlider->value(), c.shown) << c.value;
            if (bar->backgroundSlider) {
                EXPECT_FLOAT_EQ(bar->backgroundSlider->value(), c.shown) << c.value;
            }
        }
    }
}

TEST_F(IndicatorFixture, TheBackBarTrailsTheFrontBar) {
    both->Initialize(100.0f);
    both->SetValue(100.0f);
    both->AnimateValue(20.0f);
    game.Advance(0.05f);  // front at its midpoint, InQuad
    // InQuad gives 0.25 at half time, so the front has gone 20 of its 80 and stands near 80.
    EXPECT_NEAR(both->frontSlider->value(), 100.0f - 80.0f * EaseEvaluate(Ease::InQuad, 0.5f),
                2.5f);
    game.Advance(0.1f);  // 0.15 s: front arrived, back not yet moving
    EXPECT_FLOAT_EQ(both->frontSlider->value(), 20.0f);
    EXPECT_FLOAT_EQ(both->backgroundSlider->value(), 100.0f);
    game.Advance(0.2f);  // 0.35 s: back at its midpoint, InOutQuad
    // The back bar starts at 0.2 s and takes 0.3 s, so 0.35 s is its middle. InOutQuad gives 0.5
    // there, which puts it near 60.
    EXPECT_NEAR(both->backgroundSlider->value(),
                100.0f - 80.0f * EaseEvaluate(Ease::InOutQuad, 0.5f), 5.0f);
    game.Advance(0.15f + kFrame);
    EXPECT_FLOAT_EQ(both->backgroundSlider->value(), 20.0f);
}

TEST_F(IndicatorFixture, ReturnsTheTweenOfTheSlowerBar) {
    struct Case {
        bool withBack;
        float front, back, delay;
        double end;
    };
    // With a back slider the end is delay + back, whatever the front takes: the third case ends at
    // 0.1 + 0.2 = 0.3 s although its front runs for 0.4 s. Without one, only the front time
    // counts.
    const Case cases[] = {
        {false, 0.1f, 0.3f, 0.2f, 0.1},  // defaults without a back slider
        {true, 0.1f, 0.3f, 0.2f, 0.5},   // defaults: the back bar arrives last
        {true, 0.4f, 0.2f, 0.1f, 0.3},   // the back tween even when the front is slower
        {false, 0.4f, 0.2f, 0.1f, 0.4},
    };
    for (const Case& c : cases) {
        AnimatingIndicator* bar = c.withBack ? both : frontOnly;
        bar->Initialize(10.0f);
        // Back to full before each case, so that every animation really runs from 10 to 3.
        bar->SetValue(10.0f);
        EXPECT_NEAR(EndTime(bar->AnimateValue(3.0f, c.front, c.back, c.delay)), c.end,
                    kFrame + 1e-6)
            << c.withBack << " " << c.front << " " << c.back << " " << c.delay;
    }
}

TEST_F(IndicatorFixture, TheLatestValueWinsOverARunningAnimation) {
    both->Initialize(100.0f);
    both->SetValue(100.0f);
    both->AnimateValue(10.0f, 0.1f, 1.5f, 0.0f);  // a slow trailing bar
    game.Advance(0.2f);
    both->AnimateValue(70.0f);  // its back tween ends long before the first one would
    // The second back tween is done 0.5 s after its call, but the first would have run until 1.5 s
    // and pulled the bar to 10. Waiting 2 s passes that moment, so a first tween left running
    // would show.
    game.Advance(2.0f);
    EXPECT_FLOAT_EQ(both->frontSlider->value(), 70.0f);
    EXPECT_FLOAT_EQ(both->backgroundSlider->value(), 70.0f);

    both->AnimateValue(0.0f);
    game.Advance(0.05f);
    // Set while the front is halfway and the back still waits out its delay. Neither may go on to
    // 0 afterwards, and 1 s is long enough to see it if one did.
    both->SetValue(40.0f);
    game.Advance(1.0f);
    EXPECT_FLOAT_EQ(both->frontSlider->value(), 40.0f);
    EXPECT_FLOAT_EQ(both->backgroundSlider->value(), 40.0f);
}

TEST(AnimatingIndicator, NamesTheObjectWithoutAFrontSlider) {
    TestGame game;
    AnimatingIndicator* bar = nullptr;
    game.Start("broken", [&](Scene& s) {
        bar = &s.CreateWidget("EmptyBar").AddComponent<AnimatingIndicator>();
    });
    // The error must be a std::logic_error that names both the object and the unset field, so that
    // a badly wired scene can be traced. ADD_FAILURE covers the case where nothing is thrown.
    try {
        bar->SetValue(1.0f);
        ADD_FAILURE() << "set a value without a front slider";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("EmptyBar"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("frontSlider"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr
