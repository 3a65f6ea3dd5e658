// The scene "battle" as the game builds it, on the headless backend: the quest's title card,
// the fight through the real attack button, the results and the outcomes. "main" and
// "ending" are stand-ins registered here: the test only needs to see them load.

#include "scenes/BattleSceneManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "battle/AbstractBattleController.hpp"
#include "battle/BattleBackdrop.hpp"
#include "records/Quest.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/AbilityLearnView.hpp"
#include "panels/BlackCover.hpp"
#include "panels/LevelUpView.hpp"
#include "panels/QuestView.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "records/LevelData.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "save/TempDataUtility.hpp"
#include "scenes/AutoplayBot.hpp"
#include "scenes/GameComponents.hpp"
#include "support/BackdropCover.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

constexpr std::int64_t kStrong = 60 * 60 * 60;

// The shipped last quest: a lone boss.
std::int64_t LastQuestId() {
    for (const Quest& q : ResourceLoader::LoadQuestList())
        if (q.IsLast())
            return q.Id();
    throw std::logic_error("no last quest");
}

class BattleSceneTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
        game.AddScene("ending", [](Scene& s) { s.CreateObject("EndingStandIn"); });
    }

    // A save with a finished tutorial, the hero at `totalExperience` learning ability 1.
    static SaveData MakeSave(std::int64_t totalExperience, std::int64_t rebirthCount = 0,
                             std::vector<std::int64_t> cleared = {}, std::int64_t questCount = 0) {
        const SaveData fresh = SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("battle-scene-test"));
        const PlayerSaveData& p = fresh.PlayerSaveData();
        const PlayerSaveData hero(p.Id(), totalExperience, p.GrowBonousParameter(),
                                  p.AbilityExperienceDataList(), p.CurrentLearningAbilityId());
        return SaveData(fresh.UserId(), std::move(cleared), rebirthCount, questCount, true, hero);
    }

    void Enter(std::int64_t questId, const SaveData& save) {
        SaveDataUtility::PutSaveData(save);
        TempDataUtility::PutSelectedQuestId(questId);
        storesBefore = Stores().size();
        game.Start("battle");
    }

    std::vector<std::string> Stores() const {
        std::vector<std::string> values;
        for (const Json& e : trace.Events("store"))
            if (e.at("key") == SaveDataUtility::Key)
                values.push_back(e.at("value").get<std::string>());
        return values;
    }
    std::vector<std::string> Music() const {
        std::vector<std::string> names;
        for (const Json& e : trace.Events("music"))
            names.push_back(e.contains("name") ? e.at("name").get<std::string>() : "fade out");
        return names;
    }
    // The time of the first line of `event` whose `key` is `value`, or -1.
    double FirstTime(const char* event, const char* key, const char* value) const {
        for (const Json& line : trace.Lines())
            if (line.at("event") == event && line.contains(key) && line.at(key) == value)
                return line.at("t").get<double>();
        return -1.0;
    }
    float CoverAlpha() const { return game.scene().Get<Image>("Overlay/BlackCover").color.a; }
    // Taps the attack button at a human pace until `done` or `seconds` have passed.
    bool FightUntil(const std::function<bool()>& done, float seconds) {
        return game.RunUntil(
            [&] {
                if (game.scene().name() == "battle") {
                    auto* c = game.scene().FindObjectOfType<AbstractBattleController>();
                    Button* attack = c ? c->AttackButton() : nullptr;
                    if (attack && attack->IsInteractable() && game.engine().frameCount() % 8 == 0)
                        attack->Click();
                }
                return done();
            },
            seconds);
    }

    std::size_t storesBefore = 0;
};

// The opening: the card over black, the music after 0.1 s (boss music for a lone enemy), the
// card's descent, rest and exit, then the fight begins while the cover clears.
TEST_F(BattleSceneTest, TheTitleCardDropsInOverBlackWithTheQuestsMusicAndTheCoverClears) {
    struct Case {
        std::int64_t quest;
        std::size_t enemies;
        const char* music;
    };
    for (const Case& c : {Case{LastQuestId(), 1, "Boss"}, Case{3, 3, "Battle"}}) {
        SCOPED_TRACE(c.quest);
        const Quest quest = ResourceLoader::LoadQuest(c.quest);
        ASSERT_EQ(quest.Enemies().size(), c.enemies);
        const std::size_t musicBefore = Music().size();
        Enter(c.quest, MakeSave(125));
        const double start = game.time();
        const QuestView& card = game.Find<QuestView>();
        const Transform& cardAt = card.transform();
        const float screen = game.scene().screenSize().y;
        const float rest = cardAt.position().y - screen;  // it starts one screen above
        EXPECT_TRUE(card.gameObject().activeSelf());
        EXPECT_EQ(card.nameText->text, quest.Name());
        EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
        EXPECT_EQ(Music().size(), musicBefore) << "no music before 0.1 s";
        game.Advance(0.12f);
        ASSERT_EQ(Music().size(), musicBefore + 1);
        EXPECT_EQ(Music().back(), c.music);
        game.Advance(0.5f);
        EXPECT_NEAR(cardAt.position().y, rest, 1e-2f);
        game.Advance(1.4f);  // resting: 2.02 s in
        EXPECT_NEAR(cardAt.position().y, rest, 1e-2f);
        EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f) << "black throughout the opening";
        auto& controller = game.Find<AbstractBattleController>();
        EXPECT_EQ(controller.CurrentQuest(), nullptr) << "the fight has not begun";
        game.Advance(0.62f);  // 2.64 s: the card has left below
        EXPECT_NEAR(cardAt.position().y, rest - screen, 1e-2f);
        EXPECT_NE(controller.CurrentQuest(), nullptr) << "the fight begins as the card leaves";
        EXPECT_GT(CoverAlpha(), 0.0f);
        EXPECT_LT(CoverAlpha(), 1.0f);
        game.Advance(0.5f);
        EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
        EXPECT_NEAR(game.time() - start, 3.14, 0.05);
        EXPECT_EQ(Stores().size(), storesBefore) << "nothing is stored by the opening";
    }
}

// Every quest of the shipped catalogue fights before the scenery of its own road; the grassland
// sky shows only over grassland roads.
TEST_F(BattleSceneTest, EachRoadShowsItsOwnSceneryAndNoOther) {
    const std::vector<std::string> sceneries = {"Grassland", "Forest", "Graveyard", "Cave",
                                                "Snow",      "Lava",   "Castle",    "Throne"};
    for (const Quest& quest : ResourceLoader::LoadQuestList()) {
        SCOPED_TRACE(quest.Id());
        Enter(quest.Id(), MakeSave(125));
        game.Step();
        const BattleBackdrop& backdrop = game.Find<BattleBackdrop>();
        const std::string road = quest.Sprite().substr(quest.Sprite().rfind('/') + 1);
        EXPECT_EQ(backdrop.CurrentScenery(), road);
        for (const std::string& name : sceneries) {
            const GameObject& group =
                game.scene().GetObject("CameraRig/Main Camera/Backdrop/" + name);
            EXPECT_EQ(group.activeSelf(), name == road) << name;
        }
    }
}

// A clear: the record with the rewards is stored before any result is shown, then the victory
// music, the panels, the fade to black and the next scene ("ending" after the last quest).
TEST_F(BattleSceneTest, AClearStoresTheRewardsBeforeTheResultsAndLoadsTheNextScene) {
    struct Case {
        std::int64_t quest;
        const char* next;
    };
    for (const Case& c : {Case{1, "main"}, Case{LastQuestId(), "ending"}}) {
        SCOPED_TRACE(c.quest);
        // The quest's enemies as weak as the first quest's first: what is under test is the
        // flow after the clear, not the balance.
        Json weak = *files.LoadJson(ResourceLoader::QuestPath(c.quest));
        const Json first = files.LoadJson(ResourceLoader::QuestPath(1))->at("enemies").at(0);
        for (Json& enemy : weak.at("enemies"))
            enemy["battleParameter"] = first.at("battleParameter");
        assets.Put(ResourceLoader::QuestPath(c.quest), weak.dump());
        const SaveData before = MakeSave(kStrong, 0, {1, 2}, 5);
        const Quest quest = ResourceLoader::LoadQuest(c.quest);
        Enter(c.quest, before);
        AbilityLearnView& abilityPanel =
            game.scene().Get<AbilityLearnView>("Overlay/AbilityLearnPanel");
        std::optional<SaveData> storedWhenShown;
        ASSERT_TRUE(FightUntil(
            [&] {
                if (abilityPanel.gameObject().activeSelf() && !storedWhenShown)
                    storedWhenShown = SaveDataUtility::LoadSaveData();
                return storedWhenShown.has_value();
            },
            120.0f));
        ASSERT_EQ(Stores().size(), storesBefore + 1);
        const SaveData& after = *storedWhenShown;
        EXPECT_EQ(after.PlayerSaveData().TotalExperience(), kStrong + quest.Experience());
        EXPECT_EQ(after.ClearedQuestIdList(), (std::vector<std::int64_t>{1, 2, c.quest}));
        EXPECT_EQ(after.QuestCount(), 6);
        const std::int64_t learning = before.PlayerSaveData().CurrentLearningAbilityId();
        std::int32_t points = -1;
        for (const AbilityExperienceData& e : after.PlayerSaveData().AbilityExperienceDataList())
            if (e.AbilityId() == learning)
                points = e.AbilityPoint();
        EXPECT_GT(points, 0) << "the quest's ability points went to ability " << learning;
        EXPECT_EQ(Music().back(), "Win");
        EXPECT_LE(FirstTime("store", "key", "SaveData"), FirstTime("music", "name", "Win"));

        // The two panels run by time, then the music fades and the cover goes black.
        const LevelUpView& levelPanel = game.scene().Get<LevelUpView>("Overlay/LevelUpPanel");
        ASSERT_TRUE(game.RunUntil([&] { return levelPanel.gameObject().activeSelf(); }, 10.0f));
        ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() != "battle"; }, 15.0f));
        EXPECT_EQ(game.scene().name(), c.next);
        EXPECT_EQ(Music().back(), "fade out");
        EXPECT_EQ(Stores().size(), storesBefore + 1) << "the record is stored once";
        EXPECT_TRUE(trace.Events("analytics").empty()) << "a clear sends no event";
    }
}

// A damaged selection: no key, text that is no number, an id that names no quest.
TEST_F(BattleSceneTest, AMissingOrUnknownQuestSelectionGoesBackToMainWithNothingLost) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"no selection", std::nullopt},
        {"not a number", "abc"},
        {"no such quest", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveData save = MakeSave(125, 2, {1}, 3);
        SaveDataUtility::PutSaveData(save);
        const std::string saved = *preferences.GetString(SaveDataUtility::Key);
        if (c.stored)
            preferences.SetString(TempDataUtility::CurrentSelectedQuestKey, *c.stored);
        else
            preferences.DeleteKey(TempDataUtility::CurrentSelectedQuestKey);
        const std::size_t errorsBefore = trace.Events("error").size();
        const std::size_t stores = Stores().size();
        game.Start("battle");
        game.Step(2);
        EXPECT_EQ(game.scene().name(), "main");
        EXPECT_EQ(*preferences.GetString(SaveDataUtility::Key), saved);
        EXPECT_EQ(Stores().size(), stores);
        const std::vector<Json> errors = trace.Events("error");
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        EXPECT_NE(errors.back().at("message").get<std::string>().find("battle"), std::string::npos);
    }
}

// A death without a revival: "dead" with the count before the rebirth, the reborn record
// stored 1 s later and before the story begins, and "main" 3 s after the story has ended;
// taps on the story hurry its messages.
TEST_F(BattleSceneTest,
       ADeathReportsTheOldRebirthCountStoresTheRebornHeroPlaysTheStoryAndGoesToMain) {
    double untapped = 0.0;
    for (const bool tapping : {false, true}) {
        SCOPED_TRACE(tapping ? "tapping through the story" : "without taps");
        const SaveData before = MakeSave(1, 4, {1, 2, 3}, 7);
        const std::size_t analyticsBefore = trace.Events("analytics").size();
        const std::size_t linesBefore = trace.Lines().size();
        Enter(12, before);
        auto& controller = game.Find<AbstractBattleController>();
        ASSERT_TRUE(game.RunUntil([&] { return controller.IsDeadCharacter(); }, 60.0f));
        ASSERT_TRUE(game.RunUntil(
            [&] { return trace.Events("analytics").size() > analyticsBefore; }, 10.0f));
        const double deadAt = game.time();
        const Json dead = trace.Events("analytics").back();
        EXPECT_EQ(dead.at("name"), "dead");
        EXPECT_EQ(dead.at("params").at("rebirth_count"), 4);
        EXPECT_EQ(Stores().size(), storesBefore);
        game.Advance(0.95f);
        EXPECT_EQ(Stores().size(), storesBefore) << "the rebirth is stored after 1 s";
        game.Advance(0.1f);
        ASSERT_EQ(Stores().size(), storesBefore + 1);
        const SaveData reborn = SaveDataUtility::LoadSaveData();
        const SaveData expected = SaveDataUtility::ResetLevelAndQuest(before);
        EXPECT_EQ(reborn.RebirthCount(), 5);
        EXPECT_EQ(reborn.ClearedQuestIdList(), expected.ClearedQuestIdList());
        EXPECT_EQ(reborn.QuestCount(), expected.QuestCount());
        EXPECT_EQ(reborn.PlayerSaveData().TotalExperience(),
                  expected.PlayerSaveData().TotalExperience());

        const Button& cancel = game.scene().Get<Button>("GameOverStory/CancelButton");
        ASSERT_TRUE(game.RunUntil(
            [&] {
                if (tapping && game.scene().name() == "battle" &&
                    game.engine().frameCount() % 12 == 0)
                    game.TapButton(cancel);
                return game.scene().name() == "main";
            },
            120.0f));
        // The story's own times: its music, the fade of that music at its end (1 s before the
        // story ends), and the load of "main".
        double storeAt = -1, storyMusicAt = -1, storyFadeAt = -1, mainAt = -1;
        const std::vector<Json> lines = trace.Lines();
        for (std::size_t i = linesBefore; i < lines.size(); ++i) {
            const Json& l = lines[i];
            const double t = l.at("t").get<double>();
            if (l.at("event") == "store" && l.at("key") == SaveDataUtility::Key)
                storeAt = t;
            if (l.at("event") == "music" && l.value("name", "") == "GameOver")
                storyMusicAt = t;
            if (l.at("event") == "music" && l.value("fade", "") == "out" && storyMusicAt >= 0 &&
                storyFadeAt < 0)
                storyFadeAt = t;
            if (l.at("event") == "scene" && l.at("name") == "main")
                mainAt = t;
        }
        ASSERT_GE(storyMusicAt, 0.0) << "the story played";
        EXPECT_LT(storeAt, storyMusicAt) << "the rebirth is stored before the story";
        ASSERT_GE(storyFadeAt, 0.0);
        EXPECT_NEAR(mainAt - storyFadeAt, 1.0 + 3.0, 0.05) << "main 3 s after the story";
        EXPECT_EQ(Music().back(), "fade out");
        EXPECT_EQ(Stores().size(), storesBefore + 1) << "stored once";
        const double took = mainAt - deadAt;
        if (!tapping)
            untapped = took;
        else
            EXPECT_LT(took, untapped - 1.0) << "taps hurried the messages";
    }
}

// The autoplay bot plays the game's own battle scene too: it wins a quest, and the results
// and the next scene follow by time.
TEST_F(BattleSceneTest, AutoplayPlaysAQuestToItsResultAndTheNextScene) {
    Enter(1, MakeSave(kStrong));
    AutoplayBot bot;
    for (int frame = 0; frame < 60 * 90 && game.scene().name() == "battle"; ++frame) {
        game.Step();
        bot.AfterFrame(game.engine());
    }
    EXPECT_EQ(game.scene().name(), "main");
    EXPECT_EQ(Stores().size(), storesBefore + 1);
    EXPECT_EQ(SaveDataUtility::LoadSaveData().QuestCount(), 1);
}

// Every road's scenery reaches every edge of every shape of screen, as the title card drops
// in and once the camera has framed the first enemy.
TEST_F(BattleSceneTest, EverySceneryCoversEveryShapeOfScreen) {
    // The backdrop itself is looked at, also where the opening's cover hides it from the frame.
    game.engine().renderer().cullHidden = false;
    std::vector<std::string> seen;
    for (const Quest& quest : ResourceLoader::LoadQuestList()) {
        const std::string road = quest.Sprite();
        if (std::find(seen.begin(), seen.end(), road) != seen.end())
            continue;
        seen.push_back(road);
        for (const test::ScreenShape& shape : test::kScreenShapes) {
            SCOPED_TRACE(road + " at " + shape.name);
            game.backend().SetScreenSize(shape.size);
            Enter(quest.Id(), MakeSave(125));
            for (float at : {0.1f, 4.0f}) {
                game.Advance(at);
                const std::vector<Vec2> bare = test::UncoveredByBackdrop(game.frame(), shape.size);
                EXPECT_TRUE(bare.empty()) << bare.size() << " bare points at " << at
                                          << " s, the first at " << bare[0].x << ", "
                                          << bare[0].y;
            }
        }
    }
    EXPECT_GE(seen.size(), 8u);
}

}  // namespace
}  // namespace rr
