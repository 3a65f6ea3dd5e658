// The developer scenes built as the game builds them, on the headless backend.

#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "scenes/ListExample.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "battle/AbstractBattleController.hpp"
#include "battle/BattleController.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerViewModel.hpp"
#include "panels/YesNoView.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/ads/SponsorClipView.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/AdExample.hpp"
#include "scenes/AutoplayBot.hpp"
#include "scenes/DebugSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

class DebugScenesTest : public test::ShippedGameFixture {
protected:
    DebugScenesTest()
        : ShippedGameFixture(
              {.seed = 99, .video = AdsAvailability::Ready, .videoSeconds = 2.0f}) {}

    // Loads a scene, then redirects the log of whichever manager it contains into the fixture's
    // list. The hooks belong to the objects of that one scene, so lines logged by a scene loaded
    // later do not arrive here.
    void Start(const char* name) {
        game.Start(name);
        if (auto* manager = game.scene().FindObjectOfType<DebugSceneManager>()) {
            manager->log = [this](std::string_view line) { log.emplace_back(line); };
        }
        if (auto* example = game.scene().FindObjectOfType<AdExample>()) {
            example->log = [this](std::string_view line) { log.emplace_back(line); };
        }
    }

    std::vector<std::string> log;
};

TEST_F(DebugScenesTest, DebugBattleShowsTheTestHeroAndFreezesAfterItsDeath) {
    Start("debug_battle");
    game.Advance(0.2f);
    const Text& parameters = game.Get<Text>("DebugParameterText");
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test;
    // the magic value after the last label is left open.
    EXPECT_EQ(parameters.text.rfind("HP:70\n攻撃:16\n防御:10\n魔法:", 0), 0u) << parameters.text;
    game.Advance(0.6f);
    EXPECT_TRUE(game.ShowsText("スライム Lv.3"));
    EXPECT_TRUE(game.ShowsText("60/60"));
    EXPECT_TRUE(game.ShowsText("こうげき"));

    // Nobody taps: the slime wins, and the battle stops there without a callback.
    auto& controller = game.Find<AbstractBattleController>();
    // RunUntil stops at the first frame where the condition holds and gives up after 60 s of game
    // time, so a battle that never ends fails the test instead of hanging it.
    ASSERT_TRUE(game.RunUntil([&] { return controller.IsDeadCharacter(); }, 60.0f));
    game.Advance(1.0f);  // the strike that killed ends and sets the timer back to 0
    EXPECT_FLOAT_EQ(controller.CurrentEnemy()->CurrentTimer(), 0.0f);
    game.Advance(10.0f);
    // Ten further seconds leave the timer at 0: a running battle would have charged it again for
    // the next strike.
    EXPECT_FLOAT_EQ(controller.CurrentEnemy()->CurrentTimer(), 0.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(game.Find<DebugSceneManager>().FightEnded());
}

TEST_F(DebugScenesTest, RevivalWithTheSponsorClipPlaysTheWholeWay) {
    Start("debug_battle_ad");
    auto& controller = dynamic_cast<BattleController&>(game.Find<AbstractBattleController>());
    ASSERT_TRUE(game.RunUntil([&] { return controller.IsDeadCharacter(); }, 60.0f));
    EXPECT_TRUE(game.RunUntil([&] { return game.ShowsText("終わりではありません"); }, 10.0f));
    YesNoView& offer = game.Find<YesNoView>();
    ASSERT_TRUE(game.RunUntil(
        [&] { return offer.gameObject().GetComponent<WidgetGroup>()->alpha >= 1.0f; }, 20.0f));
    EXPECT_TRUE(game.ShowsText("復活しますか"));
    game.TapButton(offer.YesButton());
    ASSERT_TRUE(
        game.RunUntil([&] { return game.scene().FindObjectOfType<SponsorClipView>(); }, 1.0f));
    EXPECT_TRUE(game.ShowsText("スポンサー動画"));
    ASSERT_TRUE(game.RunUntil([&] { return controller.HasRecoveriedWithAd(); }, 6.0f));
    // The revival has its moment: "復活！" comes up as the hit points return, and goes.
    const double revivedAt = game.time();
    EXPECT_FALSE(game.ShowsText("復活！"));
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("復活！"); }, 2.0f));
    EXPECT_NEAR(game.time() - revivedAt, 1.0, 0.05) << "with the hit points, a second in";
    const auto& audio = game.audioLog();
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [](const headless::AudioEvent& e) {
        return e.kind == headless::AudioEvent::Kind::Play && e.clip == "Audio/Se/Revival";
    })) << "the revival sounds as it shows";
    EXPECT_EQ(controller.HeroViewModel()->CurrentHp(), controller.HeroViewModel()->MaxHp());
    EXPECT_TRUE(game.RunUntil([&] { return !game.ShowsText("復活！"); }, 3.0f));
    ASSERT_TRUE(game.RunUntil([&] { return !controller.IsDeadCharacter(); }, 3.0f));
    EXPECT_EQ(controller.HeroViewModel()->CurrentHp(), controller.HeroViewModel()->MaxHp());
    EXPECT_TRUE(log.empty());

    // The second death fails without an offer.
    ASSERT_TRUE(game.RunUntil([&] { return !log.empty(); }, 60.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"Failed"}));
    EXPECT_FLOAT_EQ(offer.gameObject().GetComponent<WidgetGroup>()->alpha, 0.0f);
}

TEST_F(DebugScenesTest, AutoplayBotWinsAndStartsTheSceneAgain) {
    Start("debug_battle");
    AutoplayBot bot;
    // At most 2400 frames, 40 s at 60 frames a second, for two complete fights; the loop leaves
    // early once the bot has counted the second end.
    for (int frame = 0; frame < 60 * 40 && bot.FightsEnded() < 2; ++frame) {
        game.Step();
        // The bot acts after the frame has been stepped, so it sees the finished state of that
        // frame and its input takes effect in a later one.
        bot.AfterFrame(game.engine());
    }
    EXPECT_EQ(bot.FightsEnded(), 2);
    EXPECT_GE(log.size(), 1u);  // a new scene has a new manager, which logs elsewhere
    EXPECT_EQ(log.front(), "Succeed");
}

TEST_F(DebugScenesTest, AdExampleShowsTheOfferAndLogsTheResult) {
    Start("ad_example");
    YesNoView& offer = game.Find<YesNoView>();
    WidgetGroup& group = *offer.gameObject().GetComponent<WidgetGroup>();
    game.Advance(0.9f);
    // The offer must not take taps while it is still appearing: blocked at 0.9 s, open at 0.9 +
    // 0.7 = 1.6 s.
    EXPECT_FALSE(group.interactable);
    game.Advance(0.7f);
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    game.TapButton(offer.YesButton());
    game.Advance(0.6f);
    // The samples lie 0.6, 1.6 and 2.6 s after the tap, well between the log lines, so a frame
    // more or less does not change the result.
    EXPECT_EQ(log, (std::vector<std::string>{"Yes 0"}));
    game.Advance(1.0f);
    EXPECT_EQ(log.back(), "Yes 1");
    game.Advance(1.0f);
    EXPECT_EQ(log.back(), "Video completed. User rewarded Finished credits.");
}

TEST(AdExampleTest, WaitsForTheVideoLoggingBreakEverySecond) {
    headless::TestGame game;
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    LocalRewardedVideo none{game.engine(), AdsAvailability::None};
    ScopedServices services({.assets = &assets, .rewardedVideo = &none});
    RegisterGameComponents(game.engine());
    game.Start("ad_example");
    std::vector<std::string> log;
    game.Find<AdExample>().log = [&](std::string_view line) { log.emplace_back(line); };
    game.Advance(4.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"Break", "Break", "Break"}));
    EXPECT_TRUE(game.ShowsText("動画広告のサンプル"));
}

// The list sample in a 1080x1920 window (one pixel is one canvas unit): dragging scrolls it to
// the last row, a drag that began on a row picks nothing, and a tap on a row picks it.
TEST_F(DebugScenesTest, TheListSampleScrollsByDraggingAndPicksATappedRow) {
    Start("list_example");
    const ListExample& example = game.Find<ListExample>();
    const ScrollView& list = *example.List();
    ASSERT_GT(list.maxOffset(), 0.0f) << "the rows must not fit the screen";
    EXPECT_EQ(list.offset(), 0.0f);

    game.Drag({540.0f, 1500.0f}, {540.0f, 700.0f}, 0.3f);
    game.Advance(0.5f);
    // The finger travels 1500 - 700 = 800 units. The bound of 700 leaves room for distance lost
    // before the drag is recognised.
    EXPECT_GT(list.offset(), 700.0f);
    EXPECT_EQ(example.Picked(), -1) << "a drag that began on a row is no tap on it";

    // Six drags of 1100 units ask for up to 6600, more than enough to reach the end, where the
    // offset must stop exactly at maxOffset.
    for (int i = 0; i < 6; ++i) {
        game.Drag({540.0f, 1600.0f}, {540.0f, 500.0f}, 0.2f);
        game.Advance(1.0f);
    }
    EXPECT_FLOAT_EQ(list.offset(), list.maxOffset());
    // Rows are numbered from 0, so Row19 is the twentieth, and Picked() reports the same index; -1
    // means nothing has been picked.
    const Button& last = game.scene().Get<Button>("Canvas/List/Content/Row19");
    game.TapButton(last);
    game.Step();
    EXPECT_EQ(example.Picked(), 19);
    EXPECT_TRUE(game.ShowsText("選んだクエスト：王都への道"));
}

}  // namespace
}  // namespace rr
