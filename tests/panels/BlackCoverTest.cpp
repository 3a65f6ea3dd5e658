#include "panels/BlackCover.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace rr {
namespace {

using headless::TestGame;

constexpr float kFrame = 1.0f / 60.0f;

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// A cover over a button, with authored colours that are neither black nor transparent black.
struct CoverFixture : ::testing::Test {
    TestGame game;
    BlackCover* cover = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    const Color authoredClear{1.0f, 1.0f, 1.0f, 0.0f};
    const Color authoredBlack{0.2f, 0.0f, 0.4f, 0.9f};

    void SetUp() override {
        game.Start("cover", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            button = &s.CreateWidget("Button", &canvas).AddComponent<Button>();
            cover = &BlackCover::Create(s, canvas);
            cover->clearColor = authoredClear;
            cover->blackColor = authoredBlack;
            image = cover->gameObject().GetComponent<Image>();
        });
    }
};

TEST_F(CoverFixture, SetsItsColoursAtOnce) {
    cover->SetBlack();
    ExpectColor(image->color, authoredBlack);
    cover->SetClear();
    ExpectColor(image->color, authoredClear);
}

TEST_F(CoverFixture, AnimatesFromThePresentColourForOneSecondByDefault) {
    cover->SetClear();
    // Starts below any real time, so an end callback that never runs leaves a difference far from
    // 1.0 and fails the check below.
    double endedAt = -1.0;
    const double start = game.time();
    cover->BlackAnimation().OnEnd([&](bool) { endedAt = game.time(); });
    game.Advance(0.5f);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, authoredBlack.a);
    // Together with the first half second this makes 1.1 s, just past the default length of one
    // second.
    game.Advance(0.6f);
    ExpectColor(image->color, authoredBlack);
    EXPECT_NEAR(endedAt - start, 1.0, kFrame + 1e-6);

    cover->ClearAnimation(0.5f);
    game.Advance(0.5f);
    ExpectColor(image->color, authoredClear);
}

TEST_F(CoverFixture, HalfAnimationEndsAtHalfBlackWhateverTheAuthoredColours) {
    cover->SetClear();
    cover->HalfAnimation(0.5f);
    game.Advance(0.5f);
    ExpectColor(image->color, Color{0.0f, 0.0f, 0.0f, 0.5f});
}

TEST_F(CoverFixture, ALaterCallOvertakesARunningAnimation) {
    cover->SetClear();
    cover->BlackAnimation(1.0f);
    game.Advance(0.2f);
    // The clear ends at about 0.3 s, while the black would have run on to 1.0 s. The check comes
    // at 1.2 s, so a black tween left running would have written its colour last.
    cover->ClearAnimation(0.1f);
    game.Advance(1.0f);
    ExpectColor(image->color, authoredClear);

    cover->BlackAnimation(1.0f);
    game.Advance(0.2f);
    // Setting a colour directly has to stop the running tween too; otherwise its next frame would
    // paint over the clear colour.
    cover->SetClear();
    game.Advance(1.0f);
    ExpectColor(image->color, authoredClear);
}

TEST_F(CoverFixture, LetsTapsThroughToTheSceneBehind) {
    int clicks = 0;
    (void)button->onClick.AddListener([&] { ++clicks; });
    cover->SetBlack();
    game.TapButton(*button);
    EXPECT_EQ(clicks, 1);
}

TEST(BlackCover, NamesTheObjectWithoutAnImage) {
    TestGame game;
    BlackCover* cover = nullptr;
    game.Start("broken",
               [&](Scene& s) { cover = &s.CreateWidget("BareCover").AddComponent<BlackCover>(); });
    try {
        // Only a logic_error is caught here. Returning normally reaches the failure line, and
        // another exception type escapes and fails the test.
        cover->HalfAnimation();
        ADD_FAILURE() << "animated a cover without an image";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("BareCover"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr
