/*
 * Checks which scene a launch leads to and what it leaves in the store and in analytics. Each test
 * puts a save in place, or none, calls LaunchDecision::Decide, and compares the returned outcome
 * with the text actually stored. No save or an unfinished tutorial leads to "opening0", a finished
 * one to "main" with the progress migrated to the present content. The last test repeats this on a
 * file store whose current save is damaged.
 */
#include "scenes/LaunchDecision.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/Uuid.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"

namespace rr {
namespace {

class LaunchDecisionTest : public test::ServicesTest {
protected:
    // The base fixture is set up first, then the hero's content gets abilities 1 and 2 only;
    // migration is measured against this list.
    void SetUp() override {
        ServicesTest::SetUp();
        test::PutHero(assets, 1, {{1, "Add", 3, {}}, {2, "Add", 3, {1}}});
    }

    // Reads the raw text instead of going through LoadSaveData, so no migration or recovery can
    // hide what was written. A save must be stored already, as the optional is dereferenced
    // unchecked.
    SaveData Stored() const {
        return SaveDataSerializer::Deserialize(*prefs.GetString("SaveData"));
    }
    // Quest 2 is listed twice on purpose, to show that repeated clears survive a launch.
    static SaveData Progress(bool finishedTutorial) {
        // Stored before ability 3 was dropped from the content and ability 2 added.
        return SaveData(
            "user-1", {1, 2, 2}, 3, 3, finishedTutorial,
            PlayerSaveData(1, 100, BattleParameter(1, 1, 1, 1, 1), {{1, 3}, {3, 4}}, 2));
    }
};

// The store starts empty. The outcome still carries a complete save, the new one, while
// `hasSaveData` tells that none was found.
TEST_F(LaunchDecisionTest, AFirstLaunchMakesAUserAndStartsTheOpening) {
    const LaunchOutcome out = LaunchDecision::Decide();
    EXPECT_EQ(out.nextScene, "opening0");
    EXPECT_FALSE(out.hasSaveData);
    EXPECT_TRUE(Uuid::IsWellFormed(out.saveData.UserId())) << out.saveData.UserId();
    EXPECT_EQ(Stored(), out.saveData);
    EXPECT_FALSE(out.saveData.FinishedTutorial());
    EXPECT_EQ(analytics.UserId(), out.saveData.UserId());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "launch");
    EXPECT_EQ(analytics.events[0].userId, out.saveData.UserId());
    EXPECT_EQ(analytics.events[0].parameters, (AnalyticsParameters{{"rebirth_count", 0}}));
    // Creating the user and storing it takes a single save.
    EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(LaunchDecisionTest, AFinishedTutorialGoesToMainWithTheSaveMigrated) {
    SaveDataUtility::PutSaveData(Progress(true));
    // If the id came from this function it would be "never"; the checks for "user-1" show that a
    // stored id wins.
    const LaunchOutcome out = LaunchDecision::Decide([] { return std::string("never"); });
    EXPECT_EQ(out.nextScene, "main");
    EXPECT_TRUE(out.hasSaveData);
    EXPECT_EQ(out.source, SaveDataSource::Stored);
    const SaveData stored = Stored();
    EXPECT_EQ(stored, out.saveData);
    EXPECT_EQ(stored.UserId(), "user-1");
    EXPECT_EQ(stored.RebirthCount(), 3);
    EXPECT_EQ(stored.QuestCount(), 3);
    EXPECT_EQ(stored.ClearedQuestIdList(), (std::vector<std::int64_t>{1, 2, 2}));
    EXPECT_EQ(stored.PlayerSaveData().TotalExperience(), 100);
    // From {1, 3} and {3, 4}, ability 1 keeps its 3, ability 3 is dropped and ability 2 joins with
    // 0.
    EXPECT_EQ(stored.PlayerSaveData().AbilityExperienceDataList(),
              (std::vector<AbilityExperienceData>{{1, 3}, {2, 0}}));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].parameters.at("rebirth_count"), 3);
    EXPECT_EQ(analytics.UserId(), "user-1");
}

TEST_F(LaunchDecisionTest, AnUnfinishedTutorialStartsAgainKeepingOnlyTheUserId) {
    SaveDataUtility::PutSaveData(Progress(false));
    // Putting the save in place counts as well, so only the difference is checked.
    const int savesBefore = prefs.SaveCount();
    const LaunchOutcome out = LaunchDecision::Decide();
    EXPECT_EQ(out.nextScene, "opening0");
    EXPECT_TRUE(out.hasSaveData);
    const SaveData stored = Stored();
    // Equal to a fresh save under the same id: rebirths, quests and experience are all gone.
    EXPECT_EQ(stored, SaveDataUtility::CreateInitialSaveData("user-1"));
    EXPECT_EQ(stored, out.saveData);
    // The migrated save was stored first, then replaced.
    EXPECT_EQ(prefs.SaveCount(), savesBefore + 2);
    // The backup is the text stored just before the current one, which is how the migrated save
    // can still be seen after the reset.
    EXPECT_EQ(prefs.GetBackupString("SaveData"),
              SaveDataSerializer::Serialize(SaveDataUtility::MigrateSaveData(Progress(false))));
    // The event still carries the rebirth count as loaded.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].parameters.at("rebirth_count"), 3);
}

TEST_F(LaunchDecisionTest, TheUserIdNeverChangesOnceStored) {
    const std::string first = LaunchDecision::Decide().saveData.UserId();
    // Finishing the tutorial sends the next two launches down the other branch, the second of them
    // on a save that has already been through one.
    SaveDataUtility::PutSaveData(SaveDataUtility::FinishTutorial(SaveDataUtility::LoadSaveData()));
    EXPECT_EQ(LaunchDecision::Decide().saveData.UserId(), first);
    EXPECT_EQ(LaunchDecision::Decide().saveData.UserId(), first);
}

// The real store: a save text damaged on disk does not stop the launch, the progress comes
// back from the previous file, and the damaged text is kept in a file of its own: not in the
// store, where every later save would write it twice more (file and backup).
TEST_F(LaunchDecisionTest, ADamagedSaveOnDiskIsRecoveredFromThePreviousFile) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time apart, and the directory is
    // emptied in case an earlier run left files.
    const fs::path dir = fs::temp_directory_path() / ("rr_launch_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // The inner scope closes this store before the next one opens the same directory, so the
        // launch reads from disk and not from memory.
        FilePreferenceStore store(dir);
        ScopedServices onDisk({.preferences = &store});
        SaveDataUtility::PutSaveData(Progress(true));
        // A later save whose text came out damaged (say, hand-edited or a content change).
        store.SetString("SaveData", R"({"userId":"user-1","rebirthCount":"x"})");
        // This save moves the good text into the backup; the current text has a string where the
        // rebirth count should be a number.
        store.Save();
    }
    FilePreferenceStore store(dir);
    ScopedServices onDisk({.preferences = &store});
    const LaunchOutcome out = LaunchDecision::Decide();
    EXPECT_EQ(out.nextScene, "main");
    EXPECT_EQ(out.source, SaveDataSource::Backup);
    EXPECT_EQ(out.saveData.RebirthCount(), 3);
    // A third store on the same directory shows what reached the disk, not what the launching
    // store holds in memory.
    FilePreferenceStore reopened(dir);
    std::string aside;
    // `>>` stops at whitespace, and the damaged text has none, so it is read whole.
    std::ifstream(dir / "SaveData.broken") >> aside;
    EXPECT_EQ(aside, R"({"userId":"user-1","rebirthCount":"x"})");
    EXPECT_FALSE(reopened.HasKey("BrokenSaveData"));
    EXPECT_FALSE(reopened.GetBackupString("BrokenSaveData").has_value());
    // The recovered progress is written back as the current save, so the next launch need not
    // recover again.
    EXPECT_EQ(SaveDataSerializer::Deserialize(*reopened.GetString("SaveData")), out.saveData);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rr
