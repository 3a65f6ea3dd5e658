#include "battle/PlayerBehaviour.hpp"

#include <gtest/gtest.h>

#include "BattleTestScene.hpp"
#include "battle/DamageView.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerStatusView.hpp"
#include "battle/PlayerViewModel.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr::test {
namespace {

// The combatants inside a real battle scene, walked in and fighting.
class CombatantTest : public ::testing::Test {
protected:
    // Leaves the clock 0.7 s into the quest, which the timings in the tests build on. `hero` and
    // `enemy` are null until this has run.
    void Fight(std::vector<EnemySpec> enemies, std::int32_t heroHp = 10,
               std::int32_t heroAttack = 0) {
        scene.Build(Variant::Debug);
        scene.StartQuest(TestHero(heroHp, heroAttack), TestQuest(enemies));
        scene.game.Advance(0.7f);
        hero = scene.layout.player;
        enemy = scene.layout.enemy;
    }
    void Tap() { scene.game.TapButton(*scene.layout.attackButton); }
    Vec3 HeroAt() const { return hero->transform().position(); }
    const std::string& HeroState() const { return hero->animatorComponent()->currentState(); }

    BattleTestScene scene;
    PlayerBehaviour* hero = nullptr;
    EnemyBehaviour* enemy = nullptr;
};

TEST_F(CombatantTest, QuickTapsJumpToTheTargetWithoutComingBack) {
    Fight({{50, 100.0f}});
    const Vec3 home = hero->OriginalPosition();
    const Vec3 target = scene.layout.controller->PlayerBehaviour()->attackTarget->position();
    // The taps come 0.15 s apart, while the attack routine is still running. A tap that restarted
    // the jump from home, or let an earlier return go on, would miss the target at one of these
    // checks.
    for (int i = 0; i < 3; ++i) {
        Tap();
        EXPECT_EQ(HeroState(), "Attack");
        EXPECT_TRUE(hero->AtAttackPosition());
        scene.game.Advance(0.15f);
        EXPECT_NEAR(HeroAt().x, target.x, 1e-4);
        EXPECT_NEAR(HeroAt().y, target.y, 1e-4);
    }
    scene.game.Advance(2.0f);  // the attack routine ends, the hero stays
    EXPECT_NEAR(HeroAt().x, target.x, 1e-4);
    EXPECT_NE(HeroAt().x, home.x);
}

TEST_F(CombatantTest, EnemyHitSendsTheHeroBackAndPlaysHit) {
    Fight({{50, 1.0f}}, 10);
    Tap();
    // The clock now stands at 0.9 s, so the hero is at the target well before the strike and has a
    // way to go back.
    scene.game.Advance(0.2f);
    // Strike at 1.65 s, impact 0.5 s later; the hero steps back 0.1 s after, in 0.1 s.
    ASSERT_TRUE(scene.game.RunUntil([&] { return hero->ViewModel()->CurrentHp() < 10; }, 3.0f));
    EXPECT_EQ(HeroState(), "Hit");
    // The flag is cleared at the impact itself, although the hero has not moved yet.
    EXPECT_FALSE(hero->AtAttackPosition());
    // At 0.05 s after the impact the step back has not begun; the further 0.2 s goes past its end
    // at 0.2 s.
    scene.game.Advance(0.05f);
    EXPECT_NE(HeroAt().x, hero->OriginalPosition().x);
    scene.game.Advance(0.2f);
    EXPECT_NEAR(HeroAt().x, hero->OriginalPosition().x, 1e-4);
    EXPECT_NEAR(HeroAt().y, hero->OriginalPosition().y, 1e-4);
}

TEST_F(CombatantTest, BackIfNeedWithoutAnAttackMovesNothing) {
    Fight({{50, 100.0f}});
    const Vec3 before = HeroAt();
    hero->BackIfNeed();
    scene.game.Advance(0.5f);
    // Exact equality is intended: with no attack to return from, not even a tiny movement is
    // accepted.
    EXPECT_EQ(HeroAt().x, before.x);
    EXPECT_EQ(HeroAt().y, before.y);
}

TEST_F(CombatantTest, DeadHalfASecondAfterZeroAndDefaultHalfASecondAfterRecovery) {
    Fight({{50, 100.0f}}, 10);
    auto model = hero->ViewModel();
    // Damage goes straight to the model, bypassing the enemy, so the delay is measured from a
    // known moment. Ten points take the hero from 10 to exactly 0.
    model->AddDamage(10);
    scene.game.Advance(0.45f);
    EXPECT_NE(HeroState(), "Dead");
    scene.game.Advance(0.1f);
    EXPECT_EQ(HeroState(), "Dead");
    WidgetGroup& panel = *hero->StatusView()->gameObject().GetComponent<WidgetGroup>();
    scene.game.Advance(0.6f);
    EXPECT_FLOAT_EQ(panel.alpha, 0.0f);

    model->Recovery();
    // The same half-second wait applies on the way back: at 0.45 s the hero is still dead and the
    // panel hidden, and at 0.55 s the state has changed.
    scene.game.Advance(0.45f);
    EXPECT_EQ(HeroState(), "Dead");
    EXPECT_FLOAT_EQ(panel.alpha, 0.0f);
    scene.game.Advance(0.1f);
    EXPECT_EQ(HeroState(), "Default");
    scene.game.Advance(0.6f);
    EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
}

TEST_F(CombatantTest, EveryDamageShowsOneNumberTheKillingOneToo) {
    Fight({{3, 100.0f}}, 10, 0);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Tap();
        scene.game.Advance(0.15f);  // the number shows once the enemy has flinched
        for (Text* label : enemy->damageView->textList) {
            // Successive taps are 0.6 s apart, longer than a number stays visible, so only labels
            // started by the latest tap are this opaque. A blow that showed two numbers, or a
            // killing blow that showed none, would change the length of `shown`.
            if (label->color.a > 0.9f)
                shown.push_back(label->text);
        }
        scene.game.Advance(0.45f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "1"}));
}

TEST_F(CombatantTest, KillingBlowEmptiesTheBarAtOnceAndTheTextHalfASecondLater) {
    // An attack of 5000 kills the first enemy, with 2 HP, in one tap. The second enemy has 40 HP
    // so that its panel text cannot be confused with the first one's.
    Fight({{2, 100.0f}, {40, 100.0f}}, 10, 5000);
    EnemyStatusView& panel = *enemy->StatusView();
    Text& hpText = *panel.hpText;
    EXPECT_EQ(hpText.text, "2/2");
    EXPECT_EQ(panel.nameLevelText->text, "スライム Lv.2");
    Tap();
    scene.game.Advance(0.12f);
    // At 0.12 s the bar is already empty while the text still reads the old value; the text
    // follows by 0.52 s, and the panel is fading by 0.72 s.
    EXPECT_EQ(panel.hpIndicator->frontSlider->value(), 0.0f);
    EXPECT_EQ(hpText.text, "2/2");
    WidgetGroup& group = *panel.gameObject().GetComponent<WidgetGroup>();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    scene.game.Advance(0.4f);
    EXPECT_EQ(hpText.text, "0/2");
    scene.game.Advance(0.2f);
    EXPECT_LT(group.alpha, 1.0f);
    // The enemy shakes and fades out; the next one comes in opaque at its own offset.
    scene.game.Advance(1.0f);
    EXPECT_FLOAT_EQ(enemy->EnemySprite()->color.a, 0.0f);
    // The sprite object is reused for the next enemy, so its opacity and height must be restored
    // after the shake and fade.
    scene.game.Advance(1.0f);
    EXPECT_EQ(hpText.text, "40/40");
    EXPECT_FLOAT_EQ(enemy->EnemySprite()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(enemy->EnemySprite()->transform().localPosition().y, 0.1f);
}

TEST_F(CombatantTest, TheEnemyLungesAtTheHeroAndReturns) {
    Fight({{50, 1.0f}}, 10);
    const Vec3 rest = enemy->OriginalPosition();
    float lowest = rest.x;
    // The lowest x is collected frame by frame because the lunge is brief and its turning point
    // falls between fixed checks. The loop has to run long enough to cover the strike and the
    // return, since the last check expects the enemy at rest.
    for (int frame = 0; frame < 120; ++frame) {
        scene.game.Step();
        lowest = std::min(lowest, enemy->transform().position().x);
    }
    EXPECT_NEAR(lowest, rest.x - 0.9f, 1e-3);
    EXPECT_NEAR(enemy->transform().position().x, rest.x, 1e-4);
}

}  // namespace
}  // namespace rr::test
