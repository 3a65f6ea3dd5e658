/*
 * Checks the hit point and timer streams of the hero's and the enemy's view models without any
 * scene. Each test builds a model from small made-up data, subscribes, changes the model and
 * compares what was emitted. Hit points and the timer ratio hand their current value to a new
 * subscriber at once, whereas damage is a pure event stream with no memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerViewModel.hpp"

namespace rr {
namespace {

PlayerData Hero(std::int32_t maxHp) {
    const BattleParameter p(maxHp, 5, 5, 5, 5);
    return PlayerData(1, "レン", LevelData::FromLevel(4), p, p, "Sprites/Hero#0",
                      "Animations/Hero");
}

// The duration is the timer value at which the ratio reaches 1.
EnemyData Enemy(std::int32_t maxHp, float duration = 2.0f) {
    return EnemyData(3, duration, BattleParameter(maxHp, 1, 1, 1, 1),
                     EnemyLook("Sprites/Enemies/Slime", "スライム", CameraSize::Size1, Vec3{}));
}

// The order in which one AddDamage reaches its subscribers.
struct Log {
    // Declared before the subscriptions, so it is destroyed after them.
    std::vector<std::string> events;
    CompositeDisposable subscriptions;
};

TEST(ViewModelTest, AddDamageClampsThenEmitsHitPointsBeforeTheFullDamage) {
    PlayerViewModel hero(Hero(30));
    EnemyViewModel enemy(Enemy(12));
    Log log;
    // Subscribing already emits the current value, hence the leading "hero hp 30" and "enemy hp
    // 12" in the expected log.
    log.subscriptions.Add(hero.HpObservable().Subscribe(
        [&](const std::int32_t& hp) { log.events.push_back("hero hp " + std::to_string(hp)); }));
    log.subscriptions.Add(hero.DamageObservable().Subscribe(
        [&](const std::int32_t& d) { log.events.push_back("hero damage " + std::to_string(d)); }));
    log.subscriptions.Add(enemy.HpObservable().Subscribe(
        [&](const std::int32_t& hp) { log.events.push_back("enemy hp " + std::to_string(hp)); }));
    log.subscriptions.Add(enemy.DamageObservable().Subscribe(
        [&](const std::int32_t& d) { log.events.push_back("enemy damage " + std::to_string(d)); }));

    // 30 - 10 gives 20, then 20 - 100 is held at 0, yet the damage stream still reports the full
    // 100. The last call, with -5, raises the enemy from 0 to 5, well under its maximum of 12.
    hero.AddDamage(10);
    hero.AddDamage(100);
    enemy.AddDamage(2147483647);  // cannot overflow the subtraction
    enemy.AddDamage(-5);          // never above the maximum
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "hero hp 30", "enemy hp 12", "hero hp 20", "hero damage 10",
                              "hero hp 0", "hero damage 100", "enemy hp 0",
                              "enemy damage 2147483647", "enemy hp 5", "enemy damage -5"}));
}

TEST(ViewModelTest, RecoveryFromZeroEmitsTheMaximumOnce) {
    PlayerViewModel hero(Hero(30));
    hero.AddDamage(99);
    std::vector<std::int32_t> seen;
    CompositeDisposable d;
    // Skip(1) drops the 0 that is sent on subscribing, so only what Recovery emits is recorded.
    d.Add(
        hero.HpObservable().Skip(1).Subscribe([&](const std::int32_t& hp) { seen.push_back(hp); }));
    hero.Recovery();
    EXPECT_EQ(seen, (std::vector<std::int32_t>{30}));
    EXPECT_EQ(hero.CurrentHp(), 30);
}

TEST(ViewModelTest, TimerRatioIsClampedAndReEmittedForAnEqualValue) {
    EnemyViewModel enemy(Enemy(10, 2.0f));
    std::vector<float> ratios;
    CompositeDisposable d;
    d.Add(enemy.TimerRatioObservable().Subscribe([&](const float& r) { ratios.push_back(r); }));
    // With a duration of 2, the timer 1 gives 0.5, and setting it again must emit 0.5 again. The
    // timer 7.5 would give 3.75 and is cut to 1. The first 0 in the list comes from subscribing.
    enemy.SetCurrentTimer(1.0f);
    enemy.SetCurrentTimer(1.0f);
    enemy.SetCurrentTimer(2.0f);
    enemy.SetCurrentTimer(7.5f);
    EXPECT_EQ(ratios, (std::vector<float>{0.0f, 0.5f, 0.5f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(enemy.CurrentTimer(), 7.5f);  // the timer itself is not capped
    EXPECT_FLOAT_EQ(enemy.CurrentTimerRatio(), 1.0f);
}

TEST(ViewModelTest, LateSubscribersGetCurrentHitPointsButNoPastDamage) {
    EnemyViewModel enemy(Enemy(10));
    enemy.AddDamage(4);
    std::vector<std::int32_t> hp;
    std::vector<std::int32_t> damage;
    CompositeDisposable d;
    d.Add(enemy.HpObservable().Subscribe([&](const std::int32_t& v) { hp.push_back(v); }));
    d.Add(enemy.DamageObservable().Subscribe([&](const std::int32_t& v) { damage.push_back(v); }));
    // 10 - 4 = 6 arrives on subscribing, although the damage was dealt earlier.
    EXPECT_EQ(hp, (std::vector<std::int32_t>{6}));
    EXPECT_TRUE(damage.empty());
}

TEST(ViewModelTest, ZeroMaximumStartsDefeated) {
    EnemyViewModel enemy(Enemy(0));
    EXPECT_EQ(enemy.CurrentHp(), 0);
    PlayerViewModel hero(Hero(0));
    EXPECT_EQ(hero.CurrentHp(), 0);
}

}  // namespace
}  // namespace rr
