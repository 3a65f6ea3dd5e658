// What a strike on the enemy shows at once: its hit frame flashes, a spark flares at the point
// of contact and the picture is knocked back, each strike anew; none of it delays the fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleTestScene.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/PlayerViewModel.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {
namespace {

class EnemyHitFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Build(test::Variant::Debug);
        t.StartQuest(test::TestHero(100), test::TestQuest({{.maxHp = 50, .duration = 100.0f}}));
        t.game.Advance(1.0f);  // walked in
        enemy = t.layout.enemy;
        sprite = enemy->EnemySprite();
        spark = &t.game.scene().Get<SpriteRenderer>("Enemy/HitSpark");
        ASSERT_NE(sprite, nullptr);
    }

    std::string Picture() const { return PictureNames::Name(sprite->picture); }

    test::BattleTestScene t;
    EnemyBehaviour* enemy = nullptr;
    SpriteRenderer* sprite = nullptr;
    SpriteRenderer* spark = nullptr;
};

TEST_F(EnemyHitFeedbackTest, EveryStrikeFlashesSparksAndKnocksBack) {
    const std::string resting = Picture();
    const float restX = sprite->transform().localPosition().x;
    EXPECT_FALSE(enemy->IsFlashing());
    EXPECT_FLOAT_EQ(spark->color.a, 0.0f);

    for (int strike = 0; strike < 3; ++strike) {
        SCOPED_TRACE(strike);
        t.game.TapButton(*t.layout.attackButton);
        EXPECT_TRUE(enemy->IsFlashing());
        EXPECT_EQ(Picture(), "Sprites/Enemies/Slime#4") << "the hit frame";
        EXPECT_GT(spark->color.a, 0.5f);
        EXPECT_GT(sprite->transform().localPosition().x, restX) << "knocked back, away";
        // The spark is at the enemy's side that faces the hero.
        EXPECT_LT(spark->transform().position().x, sprite->transform().position().x);

        t.game.Advance(0.2f);
        EXPECT_FALSE(enemy->IsFlashing());
        EXPECT_EQ(Picture(), resting);
        EXPECT_FLOAT_EQ(spark->color.a, 0.0f);
        EXPECT_NEAR(sprite->transform().localPosition().x, restX, 1e-4f);
        t.game.Advance(1.2f);  // the hero's attack routine has ended
    }
}

// Reduced motion: a strike still knocks the picture back (one small nudge), but the enemy
// itself is not rattled, and a dying enemy fades where it stands instead of hopping; the
// damage number pops and the enemy fades at the times they always have.
TEST(EnemyReducedMotionTest, NoRattleOnAHitNorHopsOnDeathAndTheSameTimes) {
    struct Seen {
        float farthestFromRest = 0.0f;  // the enemy object's own movement
        float knockedBack = 0.0f;       // the picture's, inside it
        double fadedAt = -1.0;
    };
    auto play = [](bool reduced) {
        test::BattleTestScene t;
        if (reduced)
            t.stored().SetString("ReduceMotion", "True");
        t.Build(test::Variant::Debug);
        t.StartQuest(test::TestHero(100),
                     test::TestQuest({{.maxHp = 1, .duration = 100.0f}}));
        t.game.Advance(1.0f);
        EnemyBehaviour& enemy = *t.layout.enemy;
        SpriteRenderer& sprite = *enemy.EnemySprite();
        const Vec3 rest = enemy.transform().position();
        const float spriteRest = sprite.transform().localPosition().x;
        Seen seen;
        t.game.TapButton(*t.layout.attackButton);
        for (int frame = 0; frame < 120; ++frame) {
            const Vec3 p = enemy.transform().position();
            seen.farthestFromRest =
                std::max({seen.farthestFromRest, std::abs(p.x - rest.x), std::abs(p.y - rest.y)});
            seen.knockedBack = std::max(seen.knockedBack,
                                        sprite.transform().localPosition().x - spriteRest);
            if (seen.fadedAt < 0.0 && sprite.color.a < 0.5f)
                seen.fadedAt = t.game.time();
            t.game.Advance(1.0f / 60.0f);
        }
        return seen;
    };
    const Seen full = play(false);
    const Seen reduced = play(true);
    EXPECT_GT(full.farthestFromRest, 0.1f) << "the punch and the death hops move the enemy";
    EXPECT_LT(reduced.farthestFromRest, 1e-4f) << "reduced: the enemy stays where it stands";
    EXPECT_GT(reduced.knockedBack, 0.0f) << "the blow still shows with a nudge";
    EXPECT_NEAR(reduced.knockedBack, full.knockedBack, 1e-4f);
    ASSERT_GT(full.fadedAt, 0.0) << "the one-hit enemy died and faded";
    EXPECT_DOUBLE_EQ(reduced.fadedAt, full.fadedAt);
}

// The spark is drawn in front of both fighters, or the hero's blade would hide it.
TEST_F(EnemyHitFeedbackTest, TheSparkIsDrawnInFrontOfTheFighters) {
    t.game.TapButton(*t.layout.attackButton);
    const DrawList& frame = t.game.frame();
    int sparkAt = -1;
    int enemyAt = -1;
    int heroAt = -1;
    for (int i = 0; i < static_cast<int>(frame.sprites.size()); ++i) {
        const std::string name = PictureNames::Name(frame.sprites[i].picture);
        if (name == "Sprites/Enemies/HitSpark")
            sparkAt = i;
        if (name.rfind("Sprites/Enemies/Slime", 0) == 0)
            enemyAt = i;
        // The hero's shadow copy is transparent during a fight.
        if (name.rfind("Sprites/Hero", 0) == 0 && frame.sprites[i].color.a > 0.0f)
            heroAt = i;
    }
    ASSERT_GE(sparkAt, 0);
    ASSERT_GE(enemyAt, 0);
    ASSERT_GE(heroAt, 0);
    EXPECT_GT(sparkAt, enemyAt);
    EXPECT_GT(sparkAt, heroAt);
}

// The enemy's blow keeps the strike sound it always had at the lunge, and its landing on the
// hero, 0.05 s later, has its own.
TEST(EnemyStrikeSoundTest, TheBlowLandsWithItsOwnSoundAfterTheStrike) {
    test::BattleTestScene t;
    t.Build(test::Variant::Debug);
    t.StartQuest(test::TestHero(100), test::TestQuest({{.maxHp = 50, .duration = 1.0f}}));
    double landedAt = -1.0;
    const std::int32_t fullHp = 100;
    ASSERT_TRUE(t.game.RunUntil(
        [&] {
            if (t.layout.controller->HeroViewModel() &&
                t.layout.controller->HeroViewModel()->CurrentHp() < fullHp && landedAt < 0.0)
                landedAt = t.game.time();
            return landedAt >= 0.0;
        },
        5.0f));
    auto plays = [&](const std::string& clip) {
        std::vector<double> times;
        for (const headless::AudioEvent& e : t.game.audioLog())
            if (e.clip == clip && e.kind == headless::AudioEvent::Kind::Play)
                times.push_back(e.time);
        return times;
    };
    const std::vector<double> strikes = plays("Audio/Se/Attack");
    const std::vector<double> landings = plays("Audio/Se/EnemyStrike");
    ASSERT_EQ(strikes.size(), 1u) << "the hero did not strike; this is the enemy's";
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_NEAR(landings[0] - strikes[0], 0.05, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(landings[0], landedAt, 1e-6) << "with the hit on the hero";
}

}  // namespace
}  // namespace rr
