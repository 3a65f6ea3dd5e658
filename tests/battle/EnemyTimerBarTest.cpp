#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BattleTestScene.hpp"
#include "battle/EnemyViewModel.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Slider.hpp"

namespace rr::test {
namespace {

// The timer bar follows the enemy's timer, which changes every frame. A tween restarted on each
// change would never move (a tween counts from the frame it is made in), so the bar is set to
// the timer as it stands.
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
    EXPECT_FLOAT_EQ(bar.value(), ratio) << "no lag behind the timer";
}

// The enemy's timer counts from the frame the fight is set up (the walk-in's end) and fills on
// the first frame whose time is at or after that frame's time plus its length, the frame a Wait
// of that length would end; 1/60 s summed as floats falls short, and a 1 s timer filled a frame
// late. Step lengths are in units of 1/7200 s, in which the test keeps its own time.
TEST(EnemyTimerTest, FillsOnTheFrameAWaitOfItsLengthWouldEnd) {
    struct Steps {
        const char* name;
        std::vector<std::int64_t> units;
    };
    const Steps stepsList[] = {
        {"1/60 s", {120}},
        {"1/50 s", {144}},
        {"uneven", {120, 240, 50, 144, 60, 30, 720, 120, 50}},
    };
    const std::int64_t lengths[] = {3600, 7200, 10800};  // 0.5 s, 1.0 s, 1.5 s
    for (const Steps& steps : stepsList) {
        for (const std::int64_t length : lengths) {
            const float seconds = static_cast<float>(static_cast<double>(length) / 7200.0);
            SCOPED_TRACE(std::string(steps.name) + ", a timer of " + std::to_string(seconds));
            BattleTestScene s;
            s.Build(Variant::Debug);
            s.StartQuest(TestHero(100), TestQuest({EnemySpec{10, seconds}}));
            std::int64_t t = 0;
            std::size_t k = 0;
            auto step = [&] {
                const std::int64_t units = steps.units[k++ % steps.units.size()];
                s.game.backend().SetNextFrameDt(static_cast<float>(units / 7200.0));
                s.game.Step();
                t += units;
            };
            while (!s.layout.controller->HasInitialized() && t < 7200 * 5)
                step();
            ASSERT_TRUE(s.layout.controller->HasInitialized());
            const std::int64_t setUpAt = t;
            const std::uint64_t setUpFrame = s.game.engine().frameCount();
            std::uint64_t filled = 0;
            const auto subscription = s.layout.controller->CurrentEnemy()
                                          ->TimerRatioObservable()
                                          .Subscribe([&](const float& ratio) {
                                              if (ratio >= 1.0f && filled == 0)
                                                  filled = s.game.engine().frameCount();
                                          });
            std::uint64_t expected = setUpFrame;
            while (t < setUpAt + length) {
                step();
                ++expected;
            }
            step();
            EXPECT_EQ(filled, expected);
        }
    }
}

}  // namespace
}  // namespace rr::test
