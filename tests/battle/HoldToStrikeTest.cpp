// Hold to strike: a finger held on the attack button strikes on the press and then again at a
// steady pace of at most five strikes a second, whatever the frame step; lifting or sliding
// off stops at once; with the setting off a hold is one tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestScene.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/StrikeRepeat.hpp"
#include "platform/scene/RectTransform.hpp"
#include "save/GameSettings.hpp"

namespace rr {
namespace {

using test::BattleTestScene;
using test::EnemySpec;
using test::TestHero;
using test::TestQuest;
using test::Variant;

Vec2 CentreOf(const Button& button) {
    const PixelRect r = button.transform().rectTransform()->ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// A fight against an enemy that never strikes back and never falls, the hero walked in; every
// strike deals 1.
struct HoldFight {
    explicit HoldFight(bool holdToStrike) {
        GameSettings settings = GameSettings::Read();
        settings.holdToStrike = holdToStrike;
        GameSettings::Write(settings);
        scene.Build(Variant::Debug);
        scene.StartQuest(TestHero(50), TestQuest({EnemySpec{100000, 100000.0f}}));
        scene.game.Advance(1.0f);
        hp = Enemy().CurrentHp();
    }
    const EnemyViewModel& Enemy() const { return *scene.layout.controller->CurrentEnemy(); }
    // One frame of `step` seconds; the times of the strikes it saw.
    void Step(float step) {
        scene.game.backend().SetNextFrameDt(step);
        scene.game.Step();
        const int now = Enemy().CurrentHp();
        for (int i = now; i < hp; ++i)
            strikes.push_back(scene.game.time());
        hp = now;
    }
    void Press(float step) {
        scene.game.backend().Press(CentreOf(*scene.layout.attackButton));
        Step(step);
        pressedAt = scene.game.time();
    }
    void Release(float step) {
        scene.game.backend().Release(CentreOf(*scene.layout.attackButton));
        Step(step);
    }

    BattleTestScene scene;
    int hp = 0;
    double pressedAt = 0.0;
    std::vector<double> strikes;
};

std::string Times(const std::vector<double>& times) {
    std::string out;
    for (double t : times)
        out += std::to_string(t) + " ";
    return out;
}

TEST(HoldToStrikeTest, ALongHoldNeverStrikesMoreThanFiveTimesASecond) {
    const double interval = FrameClock::ToSeconds(StrikeRepeat::Interval);
    ASSERT_DOUBLE_EQ(interval, 0.2);
    // Frame steps of fast and slow screens, one that does not divide the pace and one longer
    // than it; the last row changes the step every frame.
    const struct {
        const char* name;
        std::vector<float> steps;
    } cases[] = {
        {"60 Hz", {1.0f / 60.0f}},     {"144 Hz", {1.0f / 144.0f}}, {"30 Hz", {1.0f / 30.0f}},
        {"7 Hz", {1.0f / 7.0f}},       {"a slow 0.3 s", {0.3f}},
        {"uneven", {0.016f, 0.05f, 0.007f, 0.033f, 0.1f, 0.021f}},
    };
    for (const auto& c : cases) {
        HoldFight fight(true);
        std::size_t frame = 0;
        const auto step = [&] { return c.steps[frame++ % c.steps.size()]; };
        fight.Press(step());
        ASSERT_EQ(fight.strikes.size(), 1u) << c.name << ": the press strikes at once";
        EXPECT_DOUBLE_EQ(fight.strikes[0], fight.pressedAt) << c.name;
        while (fight.scene.game.time() < fight.pressedAt + 20.0)
            fight.Step(step());
        const std::vector<double>& s = fight.strikes;
        double longestStep = 0.0;
        for (float f : c.steps)
            longestStep = std::max(longestStep, static_cast<double>(f));
        for (std::size_t i = 1; i < s.size(); ++i) {
            // Steady: never sooner than the pace, and late by less than one frame.
            EXPECT_GE(s[i] - s[i - 1], interval - 1e-9) << c.name << ": " << Times(s);
            EXPECT_LE(s[i] - s[i - 1], interval + longestStep + 1e-9) << c.name << ": " << Times(s);
        }
        for (std::size_t i = 5; i < s.size(); ++i)
            EXPECT_GE(s[i] - s[i - 5], 1.0 - 1e-9) << c.name << ": six strikes within a second";
        EXPECT_GE(s.size(), static_cast<std::size_t>(20.0 / (interval + longestStep)))
            << c.name << ": the hold keeps striking";

        const std::size_t held = s.size();
        fight.Release(step());
        for (int i = 0; i < 100; ++i)
            fight.Step(step());
        EXPECT_EQ(fight.strikes.size(), held)
            << c.name << ": strikes after the finger lifted: " << Times(fight.strikes);
    }
}

TEST(HoldToStrikeTest, SlidingOffStopsAndComingBackGoesOn) {
    HoldFight fight(true);
    const float step = 1.0f / 60.0f;
    fight.Press(step);
    for (int i = 0; i < 60; ++i)
        fight.Step(step);
    const std::size_t onButton = fight.strikes.size();
    EXPECT_EQ(onButton, 6u) << Times(fight.strikes);
    fight.scene.game.backend().MoveTo({5.0f, 5.0f});
    for (int i = 0; i < 120; ++i)
        fight.Step(step);
    EXPECT_EQ(fight.strikes.size(), onButton) << "off the button the hold strikes nothing";
    fight.scene.game.backend().MoveTo(CentreOf(*fight.scene.layout.attackButton));
    for (int i = 0; i < 60; ++i)
        fight.Step(step);
    EXPECT_GT(fight.strikes.size(), onButton);
}

// With the setting at its default a hold is one tap, and lifting the finger strikes nothing
// more; taps as fast as a finger goes each strike, as ever.
TEST(HoldToStrikeTest, OffAHoldIsOneTap) {
    HoldFight fight(false);
    const float step = 1.0f / 60.0f;
    fight.Press(step);
    for (int i = 0; i < 300; ++i)
        fight.Step(step);
    fight.Release(step);
    fight.Step(step);
    EXPECT_EQ(fight.strikes.size(), 1u) << Times(fight.strikes);
    for (int i = 0; i < 10; ++i) {
        fight.scene.game.backend().TapButton(*fight.scene.layout.attackButton);
        fight.Step(step);
    }
    EXPECT_EQ(fight.strikes.size(), 11u) << "ten taps in ten frames, ten strikes";
}

// The enemy's strike takes the button for a moment; a finger still on it strikes again as soon
// as the button is back, never before.
TEST(HoldToStrikeTest, AHoldWaitsOutTheEnemysStrike) {
    GameSettings settings;
    settings.holdToStrike = true;
    BattleTestScene scene;
    GameSettings::Write(settings);
    scene.Build(Variant::Debug);
    scene.StartQuest(TestHero(1000), TestQuest({EnemySpec{100000, 1.0f}}));
    scene.game.Advance(1.0f);
    const Button& attack = *scene.layout.attackButton;
    scene.game.backend().Press(CentreOf(attack));
    bool sawRefusal = false;
    int hp = scene.layout.controller->CurrentEnemy()->CurrentHp();
    for (int i = 0; i < 600; ++i) {
        const bool open = attack.IsInteractable();
        scene.game.Step();
        const int now = scene.layout.controller->CurrentEnemy()->CurrentHp();
        if (!open && !attack.IsInteractable()) {
            EXPECT_EQ(now, hp) << "a strike while the button was away at " << scene.game.time();
        }
        sawRefusal = sawRefusal || !open;
        hp = now;
    }
    EXPECT_TRUE(sawRefusal) << "the enemy never struck";
    EXPECT_LT(hp, 100000 - 20) << "the hold went on striking after the enemy's strikes";
}

}  // namespace
}  // namespace rr
