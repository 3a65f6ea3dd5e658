// The preference file and its backup as players' machines were found holding them (the
// fixtures/ folder beside this file, one folder a case), opened the way a launch opens them: the
// store in the data folder, then the save's recovery over the shipped content. Each row says
// what launches, what the launch keeps, what is set aside and what the player is told, and the
// next launch must find the stored data sound.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/StorageNotices.hpp"
#include "save/SaveDataRecovery.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SoundConfigUtility.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(RR_ASSETS_DIR).parent_path() / "tests/save/fixtures";

struct Launch {
    std::string scene;  // "main" or "opening0"
    std::optional<SaveData> save;
    SaveDataSource source = SaveDataSource::Fresh;
    std::vector<std::string> told;  // the kinds of the notices, in order
};

// What the launch does with the data folder: open the store, recover the save, store it.
Launch OpenAndLaunch(const fs::path& dir) {
    StorageNotices::Take();
    FilePreferenceStore store(dir, "preferences.json", {}, {SaveDataUtility::Key});
    FileAssetCatalogue assets(RR_ASSETS_DIR);
    const ScopedServices services({.preferences = &store, .assets = &assets});
    Launch launch;
    if (SaveDataUtility::HasSaveData()) {
        RecoveredSaveData r = SaveDataRecovery::LoadAndMigrate();
        launch.scene = r.saveData.FinishedTutorial() ? "main" : "opening0";
        launch.source = r.source;
        SaveDataUtility::PutSaveData(r.saveData);
        launch.save = std::move(r.saveData);
    } else {
        launch.scene = "opening0";
    }
    for (const StorageNotice& n : StorageNotices::Take())
        launch.told.push_back(n.kind);
    return launch;
}

class StoredDataFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rr_fixture_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir / "preferences.json.bak", fs::perms::owner_all, ec);
        fs::remove_all(dir / "preferences.json.bak", ec);
        fs::remove_all(dir);
    }
    fs::path dir;
};

struct Row {
    const char* fixture;
    const char* launches;
    SaveDataSource source;
    std::int64_t questCount;  // of the save launched with
    std::vector<std::string> setAside;
    std::vector<std::string> told;
    // Damage that cannot sit in a fixture (too large, a mode), made on the copied folder.
    std::function<void(const fs::path&)> damage = {};
    std::function<void(const Launch&)> check = {};
};

TEST_F(StoredDataFixtureTest, EveryDamagedFileLaunchesKeepsTheProgressAndTellsThePlayer) {
    using K = StorageNotices;
    const Row rows[] = {
        // 87,000 levels in any value overflowed the stack on every start.
        {"deep-nesting", "main", SaveDataSource::Stored, 2, {"preferences.json.broken"},
         {K::KeptAside, K::RecoveredFromBackup},
         [](const fs::path& d) {
             std::string text = "{\"SaveData\":\"\",\"x\":";
             text += std::string(87000, '[') + std::string(87000, ']') + "}";
             std::ofstream(d / "preferences.json", std::ios::trunc) << text;
         }},
        // Without its save the file started a new game and its rewrite lost the backup's save.
        {"missing-save", "main", SaveDataSource::Stored, 2, {"preferences.json.broken"},
         {K::RecoveredFromBackup, K::KeptAside},
         [](const fs::path&) {},
         [](const Launch&) { EXPECT_FALSE(SoundConfigUtility::IsEnableBgm()); }},
        // null is damage, not false: the progress stays, the flag comes from the backup.
        {"tutorial-flag-null", "main", SaveDataSource::Repaired, 3, {"SaveData.broken"},
         {K::KeptAside, K::Repaired}},
        // With no backup to ask, a reborn hero has finished the tutorial.
        {"tutorial-flag-null-no-backup", "main", SaveDataSource::Repaired, 3, {"SaveData.broken"},
         {K::KeptAside, K::Repaired}},
        // A boolean where the store keeps text loses that setting alone, not the newest save.
        {"setting-not-a-string", "main", SaveDataSource::Stored, 3, {"preferences.json.broken"},
         {K::SettingReset, K::KeptAside},
         [](const fs::path&) {},
         [](const Launch&) {
             EXPECT_TRUE(SoundConfigUtility::IsEnableBgm());
             EXPECT_FALSE(SoundConfigUtility::IsEnableSe());
         }},
        // The results counted a point a frame from -100000; the backup's points take its place.
        {"negative-points", "main", SaveDataSource::Repaired, 3, {"SaveData.broken"},
         {K::KeptAside, K::Repaired},
         [](const fs::path&) {},
         [](const Launch& l) {
             EXPECT_EQ(l.save->PlayerSaveData().AbilityExperienceDataList().at(1),
                       AbilityExperienceData(2, 1));
         }},
        {"quest-count-out-of-range", "main", SaveDataSource::Repaired, 2, {"SaveData.broken"},
         {K::KeptAside, K::Repaired}},
        // An unreadable backup beside a good file stopped the launch.
        {"unreadable-backup", "main", SaveDataSource::Stored, 3, {}, {K::BackupUnreadable},
         [](const fs::path& d) { fs::permissions(d / "preferences.json.bak", fs::perms::none); }},
        // The same for root, whom permissions do not stop: a folder in the backup's place cannot
        // be read, nor replaced by the next save, which goes on without a backup.
        {"backup-is-a-folder", "main", SaveDataSource::Stored, 3, {}, {K::BackupUnreadable},
         [](const fs::path& d) {
             fs::remove(d / "preferences.json.bak");
             fs::create_directories(d / "preferences.json.bak");
         }},
        {"both-broken", "opening0", SaveDataSource::Fresh, 0, {"preferences.json.broken"},
         {K::KeptAside, K::StartedAfresh}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        if (std::string(row.fixture) == "unreadable-backup" && ::geteuid() == 0)
            continue;  // root reads any file
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(kFixtures / row.fixture, dir);
        if (row.damage)
            row.damage(dir);

        const Launch launch = OpenAndLaunch(dir);
        EXPECT_EQ(launch.scene, row.launches);
        EXPECT_EQ(launch.told, row.told);
        if (launch.save) {
            EXPECT_EQ(launch.source, row.source);
            EXPECT_EQ(launch.save->QuestCount(), row.questCount);
            EXPECT_EQ(launch.save->UserId(), "7f1c2e9a-1b2c-4d3e-8f40-5a6b7c8d9e0f");
        } else {
            EXPECT_EQ(row.questCount, 0);
        }
        for (const std::string& name : row.setAside) {
            ASSERT_TRUE(fs::exists(dir / name)) << name;
            EXPECT_EQ(fs::status(dir / name).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << name;
        }
        if (row.check) {
            StorageNotices::Take();
            FilePreferenceStore store(dir);
            const ScopedServices services({.preferences = &store});
            row.check(launch);
        }
        // The next launch finds what this one stored, and nothing to tell (but a backup that is
        // still no file).
        if (launch.save && !fs::is_directory(dir / "preferences.json.bak")) {
            const Launch next = OpenAndLaunch(dir);
            EXPECT_EQ(next.source, SaveDataSource::Stored);
            EXPECT_EQ(next.save, launch.save);
            EXPECT_EQ(next.told, std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace rr
