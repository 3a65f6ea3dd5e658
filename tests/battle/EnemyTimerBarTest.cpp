#include <gtest/gtest.h>

#include "BattleTestScene.hpp"
#include "battle/EnemyViewModel.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Slider.hpp"

namespace rr::test {
namespace {

// The timer bar follows the enemy's timer, which changes every frame: each change restarts the
// bar's tween, so a tween must move on the frame it was started in or the bar never fills.
TEST(EnemyTimerBarTest, TheBarFollowsTheTimerAsItFills) {
    BattleTestScene s;
    s.Build(Variant::Debug);
    s.StartQuest(TestHero(100), TestQuest({EnemySpec{10, 4.0f}}));
    const Slider& bar = s.game.scene().Get<Slider>("Canvas/EnemyStatus/TimerBar/Front");
    ASSERT_TRUE(s.game.RunUntil(
        [&] { return s.layout.controller->CurrentEnemy()->CurrentTimerRatio() > 0.5f; }, 20.0f));
    const float ratio = s.layout.controller->CurrentEnemy()->CurrentTimerRatio();
    EXPECT_GT(bar.value(), 0.3f);
    EXPECT_LE(bar.value(), ratio + 1e-4f);
}

}  // namespace
}  // namespace rr::test
