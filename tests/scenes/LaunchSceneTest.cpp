// The launch scene as the game builds it, on the headless backend: the title's motion, and the
// launch's routing with what it stores, reports and loads, read back from the trace.
// "main" and "opening0" are stand-ins registered here: empty scenes, only so that the launch
// has somewhere to go.

#include "scenes/SplashSceneManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/ResourceLoader.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/Uuid.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "scenes/DebugIntroSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "support/BackdropCover.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

class LaunchSceneTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        for (const char* stand_in : {"main", "opening0"})
            game.AddScene(stand_in, [](Scene&) {});
    }

    // Stores `save` as a run before this one would have left it.
    void Stored(const SaveData& save) {
        preferences.SetString("SaveData", SaveDataSerializer::Serialize(save));
    }
    SaveData Read(const Json& storeLine) const {
        return SaveDataSerializer::Deserialize(storeLine.at("value").get<std::string>());
    }
    std::size_t LinesSoFar() const { return trace.Lines().size(); }
    // The lines of one event with their time, after the first `skip` lines of the trace.
    std::vector<Json> Since(const std::string& event, std::size_t skip = 0) const {
        // Copies the trace once and filters it in order, so front() is the earliest match and
        // back() the latest; a `skip` at or past the end gives an empty list.
        const std::vector<Json> lines = trace.Lines();
        std::vector<Json> found;
        for (std::size_t i = skip; i < lines.size(); ++i) {
            if (lines[i].at("event") == event)
                found.push_back(lines[i]);
        }
        return found;
    }
};

// A player in the middle of the game, valid for the shipped hero.
SaveData Progress(bool finishedTutorial) {
    const SaveData initial = SaveDataUtility::CreateInitialSaveData("user-7");
    std::vector<AbilityExperienceData> entries =
        initial.PlayerSaveData().AbilityExperienceDataList();
    entries[0] = AbilityExperienceData(entries[0].AbilityId(), 2);
    // Quest 2 is listed twice and both must come back: the finished-tutorial case compares the
    // whole save, so dropping the duplicate would fail it. The two 3s are the rebirth count, which
    // the launch reports, and the quest count.
    return SaveData(
        "user-7", {1, 2, 2}, 3, 3, finishedTutorial,
        PlayerSaveData(initial.PlayerSaveData().Id(), 1000, BattleParameter(1, 0, 2, 0, 1),
                       std::move(entries), initial.PlayerSaveData().CurrentLearningAbilityId()));
}

TEST_F(LaunchSceneTest, LaunchRoutesEachKindOfPlayerAfterTheTitle) {
    struct Case {
        const char* name;
        std::optional<SaveData> before;
        const char* next;
        std::int64_t reportedRebirths;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, "opening0", 0},
        {"finished tutorial", Progress(true), "main", 3},
        {"unfinished tutorial", Progress(false), "opening0", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The services point at these two members, so each case assigns fresh contents to them in
        // place; the addresses stay the same.
        preferences = MemoryPreferenceStore();
        analytics = test::RecordingAnalytics();
        if (c.before)
            Stored(*c.before);
        // Taken after the save is seeded, so neither the seeding nor the lines of earlier cases
        // count as this launch's.
        const std::size_t skip = LinesSoFar();
        const double begin = game.time();
        game.Start("launch");
        ASSERT_EQ(game.scene().name(), "launch");

        // Title 1 s, subtitle 1 s, hold 1 s, a frame, then 1.5 s: nothing is decided before.
        game.Advance(4.4f);
        EXPECT_EQ(game.scene().name(), "launch");
        EXPECT_TRUE(Since("store", skip).empty());
        EXPECT_TRUE(analytics.events.empty());
        ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() != "launch"; }, 0.5f));
        EXPECT_EQ(game.scene().name(), c.next);

        const std::vector<Json> scenes = Since("scene", skip);
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[0].at("name"), "launch");
        EXPECT_EQ(scenes[1].at("name"), c.next);
        // Game time runs on from case to case, so the load is measured from this case's start: a
        // launch begun at 5.0 that loads at 9.52 gives 4.52, inside the window.
        const double loadedAt = scenes[1].at("t").get<double>() - begin;
        EXPECT_GE(loadedAt, 4.5);
        EXPECT_LT(loadedAt, 4.6);

        const std::vector<Json> stores = Since("store", skip);
        ASSERT_FALSE(stores.empty());
        for (const Json& store : stores) {
            EXPECT_EQ(store.at("key"), "SaveData");
            EXPECT_LE(store.at("t").get<double>(), scenes[1].at("t").get<double>());
        }
        const SaveData last = Read(stores.back());
        EXPECT_EQ(SaveDataSerializer::Deserialize(*preferences.GetString("SaveData")), last);
        if (!c.before) {
            ASSERT_EQ(stores.size(), 1u);
            EXPECT_TRUE(Uuid::IsWellFormed(last.UserId())) << last.UserId();
            // The test cannot know the new user id beforehand, so the expected save is built from
            // the id that was stored.
            EXPECT_EQ(last, SaveDataUtility::CreateInitialSaveData(last.UserId()));
        } else if (c.before->FinishedTutorial()) {
            // Stored back as it was: the content has not changed since.
            ASSERT_EQ(stores.size(), 1u);
            EXPECT_EQ(last, *c.before);
        } else {
            // The migrated save first, then a fresh hero that keeps only the user id.
            ASSERT_EQ(stores.size(), 2u);
            EXPECT_EQ(Read(stores[0]), *c.before);
            EXPECT_EQ(last, SaveDataUtility::CreateInitialSaveData("user-7"));
        }

        const std::vector<Json> events = Since("analytics", skip);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].at("name"), "launch");
        EXPECT_EQ(events[0].at("params"), (Json{{"rebirth_count", c.reportedRebirths}}));
        // The launch is reported no later than the first store, so the unfinished-tutorial case
        // still reports the 3 rebirths of the save that is about to be replaced.
        EXPECT_LE(events[0].at("t").get<double>(), stores.front().at("t").get<double>());
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].userId, last.UserId());
        EXPECT_EQ(analytics.UserId(), last.UserId());
    }
}

TEST_F(LaunchSceneTest, ASecondLaunchKeepsTheUserIdOfTheFirst) {
    game.Start("launch");
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "opening0"; }, 5.0f));
    const std::string first = SaveDataUtility::LoadSaveData().UserId();
    game.Start("launch");
    // Start has already made "launch" the current scene here; otherwise this wait would end at
    // once on the "opening0" left by the first launch.
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "opening0"; }, 5.0f));
    EXPECT_EQ(SaveDataUtility::LoadSaveData().UserId(), first);
    EXPECT_EQ(analytics.UserId(), first);
}

TEST_F(LaunchSceneTest, TheTitleRisesThenTheSubtitleThenBothFadeTogether) {
    game.Start("launch");
    const Text& title = game.Get<Text>("Title");
    const Text& subTitle = game.Get<Text>("SubTitle");
    const Image& cover = game.Get<Image>("Cover");
    const float rise = 1920.0f * 0.0625f;
    EXPECT_LT(title.color.a, 0.1f);
    EXPECT_EQ(subTitle.color.a, 0.0f);

    struct Sample {
        double t;
        float titleY, subY, titleAlpha, subAlpha, coverAlpha;
    };
    std::vector<Sample> samples;
    while (game.time() < 4.0) {
        samples.push_back({game.time(), title.transform().position().y,
                           subTitle.transform().position().y, title.color.a, subTitle.color.a,
                           cover.color.a});
        game.Step();
    }
    // At rest once both have risen, before the fade.
    const Sample rest =
        *std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.t >= 2.5; });
    EXPECT_FLOAT_EQ(rest.titleAlpha, 1.0f);
    EXPECT_FLOAT_EQ(rest.subAlpha, 1.0f);
    EXPECT_NE(title.text.find("Rebirth"), std::string::npos);

    EXPECT_NEAR(samples.front().titleY, rest.titleY - rise, rise * 0.1f);
    for (const Sample& s : samples) {
        if (s.t < 1.0 - 1e-6) {
            // The title rising; the subtitle waits unseen where it rests.
            EXPECT_LT(s.titleY, rest.titleY) << s.t;
            EXPECT_EQ(s.subAlpha, 0.0f) << s.t;
            EXPECT_EQ(s.subY, rest.subY) << s.t;
        } else if (s.t > 1.05 && s.t < 2.0 - 1e-6) {
            EXPECT_FLOAT_EQ(s.titleY, rest.titleY) << s.t;
            EXPECT_LT(s.subY, rest.subY) << s.t;
            EXPECT_GT(s.subY, rest.subY - rise - 0.5f) << s.t;
        } else if (s.t > 3.05 && s.t < 3.5) {
            // Both fade from the same moment, at the same pace.
            EXPECT_LT(s.titleAlpha, 1.0f) << s.t;
            EXPECT_FLOAT_EQ(s.titleAlpha, s.subAlpha) << s.t;
        }
        // The scenery stays in full view until the texts have faded, then darkens.
        if (s.t < 3.5) {
            EXPECT_EQ(s.coverAlpha, 0.0f) << s.t;
        }
    }
    EXPECT_GT(samples.back().coverAlpha, 0.2f);
    EXPECT_LT(samples.back().coverAlpha, 0.8f);
    EXPECT_EQ(samples.back().titleAlpha, 0.0f);
    EXPECT_EQ(samples.back().subAlpha, 0.0f);
    EXPECT_FALSE(game.ShowsText("Rebirth"));
    EXPECT_EQ(game.scene().name(), "launch");
    // The last frame of the title is black: the next scene, which opens from black, follows
    // without a cut.
    float lastCover = 0.0f;
    while (game.scene().name() == "launch" && game.time() < 6.0) {
        lastCover = cover.color.a;
        game.Step();
    }
    EXPECT_GT(lastCover, 0.95f);
}

// The title's sky, scenery and field reach every edge of every shape of screen.
TEST_F(LaunchSceneTest, TheTitlesBackdropCoversEveryShapeOfScreen) {
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        game.backend().SetScreenSize(shape.size);
        game.Start("launch");
        game.Advance(2.5f);
        const std::vector<Vec2> bare = test::UncoveredByBackdrop(game.frame(), shape.size);
        EXPECT_TRUE(bare.empty()) << bare.size() << " bare points, the first at " << bare[0].x
                                  << ", " << bare[0].y;
    }
}

TEST_F(LaunchSceneTest, ThePreparedSaveSceneStoresAFinishedTutorialAndGoesToMain) {
    game.Start("debug_intro");
    game.Step();
    EXPECT_EQ(game.scene().name(), "main");
    const std::vector<Json> stores = Since("store");
    ASSERT_EQ(stores.size(), 1u);
    const SaveData save = Read(stores[0]);
    EXPECT_EQ(save.UserId(), "");
    EXPECT_TRUE(save.FinishedTutorial());
    EXPECT_EQ(save.RebirthCount(), 0);
    EXPECT_EQ(save.QuestCount(), 3);
    EXPECT_EQ(save.ClearedQuestIdList(), (std::vector<std::int64_t>{1, 2, 3}));
    const PlayerSaveData& hero = save.PlayerSaveData();
    EXPECT_EQ(hero.Id(), 1);
    EXPECT_EQ(hero.TotalExperience(), 125);  // level 5
    // Every ability of the hero: the learned first one with its release point, the rest empty;
    // the next to learn is the first whose dependency (ability 1) is learned.
    const std::vector<AbilityExperienceData>& entries = hero.AbilityExperienceDataList();
    ASSERT_EQ(entries.size(), ResourceLoader::LoadPlayerBaseData(1).AbilityList().size());
    EXPECT_EQ(entries[0], AbilityExperienceData(1, 3));
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], AbilityExperienceData(static_cast<std::int64_t>(i + 1), 0));
    EXPECT_EQ(hero.CurrentLearningAbilityId(), 2);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

class PreparedSaveTest : public test::ServicesTest {};

TEST_F(PreparedSaveTest, TheNextAbilityFollowsWhatTheTestHeroHasLearned) {
    // Ability 1 needs nothing, 2 and 3 need 1.
    test::PutHero(assets, 1, {{1, "Add", 3, {}}, {2, "Add", 4, {1}}, {3, "Add", 5, {1}}});
    struct Case {
        const char* name;
        const char* learned;  // the test hero's list, as authored
        // One entry per ability in the hero's order, whatever the order of the learned list. A
        // learned ability holds the full points the hero above sets for it, such as {2, 4} for
        // ability 2; the others hold 0.
        std::vector<AbilityExperienceData> entries;
        // The first ability in the hero's order that is not learned and whose dependencies are:
        // with 1 and 2 learned that is 3, which needs only 1.
        std::int64_t current;
    };
    const Case cases[] = {
        {"nothing learned", "", {{1, 0}, {2, 0}, {3, 0}}, 1},
        {"the first learned", R"("GameData/Ability/Ability1")", {{1, 3}, {2, 0}, {3, 0}}, 2},
        {"listed out of order",
         R"("GameData/Ability/Ability2","GameData/Ability/Ability1")",
         {{1, 3}, {2, 4}, {3, 0}},
         3},
        {"everything learned",
         R"("GameData/Ability/Ability3","GameData/Ability/Ability1","GameData/Ability/Ability2")",
         {{1, 3}, {2, 4}, {3, 5}},
         AbilityExperienceData::EmptyAblityId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Putting the same path again replaces the hero of the previous case. The list text is
        // spliced in between the brackets as it stands, so it must already be JSON elements
        // separated by commas.
        assets.Put("Debug/Player",
                   std::string(R"({"playerBaseDataAsset":"GameData/PlayerBaseData/Player0001",)") +
                       R"("level":2,"learnedAbilityList":[)" + c.learned +
                       R"(],"bonousBattleParameter":{"maxHp":1,"attack":2,"defence":0,)" +
                       R"("magicAttack":0,"magicDefence":0}})");
        DebugIntroSceneManager manager;
        manager.debugPlayer = "Debug/Player";
        manager.questCount = 7;
        const SaveData save = manager.PreparedSave();
        EXPECT_EQ(save.PlayerSaveData().AbilityExperienceDataList(), c.entries);
        EXPECT_EQ(save.PlayerSaveData().CurrentLearningAbilityId(), c.current);
        // Level 2 gives 2³ = 8 points, as level 5 gives 5³ = 125 in the scene test above.
        EXPECT_EQ(save.PlayerSaveData().TotalExperience(), 8);
        EXPECT_EQ(save.PlayerSaveData().GrowBonousParameter(), BattleParameter(1, 2, 0, 0, 0));
        EXPECT_EQ(save.QuestCount(), 7);
        EXPECT_TRUE(save.ClearedQuestIdList().empty());
    }
}

TEST_F(PreparedSaveTest, AMissingTestHeroIsNamedInTheError) {
    DebugIntroSceneManager manager;
    manager.debugPlayer = "Debug/Nobody";
    try {
        (void)manager.PreparedSave();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Debug/Nobody"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr
