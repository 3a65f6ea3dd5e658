// The fight's buzzes: one short buzz for every hit the hero takes, a strong one for every heavy
// blow (the hero's strikes at the top of the damage roll), and none with the vibration setting
// off or on a device without a motor.

#include <gtest/gtest.h>

#include <cstdint>

#include "BattleTestScene.hpp"
#include "battle/BattleHaptics.hpp"
#include "battle/DamageView.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerViewModel.hpp"
#include "platform/services/RecordingHaptics.hpp"
#include "save/GameSettings.hpp"

namespace rr {
namespace {

using test::BattleTestScene;
using test::EnemySpec;
using test::TestHero;
using test::TestQuest;
using test::Variant;

struct Felt {
    int hitsTaken = 0;    // the hero's hit points fell
    int heavyStrikes = 0; // the hero's strikes at or above the heavy blow's damage
    int hitBuzzes = 0;
    int heavyBuzzes = 0;
};

// Two seconds a tap for 30 s against an enemy that strikes every second; the hero's attack
// makes the damage roll show.
Felt Fight(bool vibration, bool canVibrate) {
    RecordingHaptics haptics;
    haptics.canVibrate = canVibrate;
    BattleTestScene scene;
    ScopedServices withHaptics{{.haptics = &haptics}};
    GameSettings settings;
    settings.vibration = vibration;
    GameSettings::Write(settings);
    scene.Build(Variant::Debug);
    scene.StartQuest(TestHero(100000, 3000), TestQuest({EnemySpec{100000000, 1.0f}}));
    scene.game.Advance(1.0f);
    const AbstractBattleController& c = *scene.layout.controller;
    const std::int32_t heavyFrom = DamageView::HeavyBlowFrom(
        c.HeroViewModel()->BattleParameter(), c.CurrentEnemy()->BattleParameter());
    EXPECT_LT(heavyFrom, INT32_MAX) << "the hero's damage must vary for this test";
    Felt felt;
    std::int32_t enemyHp = c.CurrentEnemy()->CurrentHp();
    std::int32_t heroHp = c.HeroViewModel()->CurrentHp();
    for (int frame = 0; frame < 30 * 60; ++frame) {
        if (frame % 6 == 0 && scene.layout.attackButton->IsInteractable())
            scene.game.backend().TapButton(*scene.layout.attackButton);
        scene.game.Step();
        const std::int32_t e = c.CurrentEnemy()->CurrentHp();
        if (enemyHp - e >= heavyFrom)
            ++felt.heavyStrikes;
        enemyHp = e;
        const std::int32_t h = c.HeroViewModel()->CurrentHp();
        if (h < heroHp)
            ++felt.hitsTaken;
        heroHp = h;
    }
    for (const RecordingHaptics::Buzz& b : haptics.buzzes) {
        if (b.milliseconds == BattleHaptics::HitMilliseconds)
            ++felt.hitBuzzes;
        else if (b.milliseconds == BattleHaptics::HeavyMilliseconds)
            ++felt.heavyBuzzes;
        else
            ADD_FAILURE() << "a buzz of " << b.milliseconds << " ms";
    }
    return felt;
}

TEST(BattleHapticsTest, EveryHitTakenAndEveryHeavyBlowBuzzes) {
    const Felt felt = Fight(true, true);
    EXPECT_GT(felt.hitsTaken, 10);
    EXPECT_GT(felt.heavyStrikes, 5);
    EXPECT_EQ(felt.hitBuzzes, felt.hitsTaken);
    EXPECT_EQ(felt.heavyBuzzes, felt.heavyStrikes);
}

TEST(BattleHapticsTest, NoBuzzWithTheSettingOffOrWithoutAMotor) {
    for (const auto& [vibration, canVibrate] : {std::pair{false, true}, std::pair{true, false}}) {
        const Felt felt = Fight(vibration, canVibrate);
        EXPECT_GT(felt.hitsTaken, 10);
        EXPECT_EQ(felt.hitBuzzes + felt.heavyBuzzes, 0)
            << "vibration " << vibration << ", motor " << canVibrate;
    }
}

}  // namespace
}  // namespace rr
