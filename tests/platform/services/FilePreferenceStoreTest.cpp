#include "platform/services/FilePreferenceStore.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace rr {
namespace {

namespace fs = std::filesystem;
using Step = FilePreferenceStore::SaveStep;

struct Crash {};

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rr_prefs_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path dir;
};

TEST_F(FilePreferenceStoreTest, ValuesSurviveAReopenAndThePreviousFileIsTheBackup) {
    {
        FilePreferenceStore store(dir);
        EXPECT_FALSE(store.HasKey("SaveData"));
        store.SetString("SaveData", "first");
        store.Save();
        store.SetString("SaveData", "second \"quoted\" 日本語");
        store.SetString("KEY_SE", "False");
        store.Save();
        store.SetString("unsaved", "x");
    }
    FilePreferenceStore store(dir);
    EXPECT_EQ(store.GetString("SaveData"), "second \"quoted\" 日本語");
    EXPECT_EQ(store.GetString("KEY_SE"), "False");
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_EQ(store.GetBackupString("SaveData"), "first");
    EXPECT_FALSE(store.OpenedFromBackup());
    EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
}

TEST_F(FilePreferenceStoreTest, DeletedKeysStayDeleted) {
    {
        FilePreferenceStore store(dir);
        store.SetString("a", "1");
        store.Save();
        store.DeleteKey("a");
        store.Save();
    }
    EXPECT_FALSE(FilePreferenceStore(dir).HasKey("a"));
}

// A save stopped at any step, as by a crash or power cut, leaves a readable store holding
// either the old or (once the rename is done) the new value, and the next save still works.
TEST_F(FilePreferenceStoreTest, ASaveStoppedAtAnyStepLeavesTheValueReadable) {
    const struct {
        Step step;
        const char* expected;
    } cases[] = {
        {Step::TempCreated, "old"},           {Step::TempHalfWritten, "old"},
        {Step::TempWritten, "old"},           {Step::TempSynced, "old"},
        {Step::PreviousMovedToBackup, "old"}, {Step::Renamed, "new"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        {
            FilePreferenceStore store(dir);
            store.SetString("SaveData", "older");
            store.Save();
            store.SetString("SaveData", "old");
            store.Save();
        }
        {
            FilePreferenceStore store(dir, "preferences.json", [&](Step s) {
                if (s == c.step) {
                    throw Crash{};
                }
            });
            store.SetString("SaveData", "new");
            EXPECT_THROW(store.Save(), Crash) << static_cast<int>(c.step);
        }
        FilePreferenceStore reopened(dir);
        EXPECT_EQ(reopened.GetString("SaveData"), c.expected) << static_cast<int>(c.step);
        reopened.SetString("SaveData", "after");
        reopened.Save();
        EXPECT_EQ(FilePreferenceStore(dir).GetString("SaveData"), "after")
            << static_cast<int>(c.step);
    }
}

// The rename lasted but the data did not (a power cut on a file system that reorders writes):
// the main file is garbage, and the backup still holds the previous values.
TEST_F(FilePreferenceStoreTest, AnUnreadableFileFallsBackToTheBackupAndIsKeptAside) {
    {
        FilePreferenceStore store(dir);
        store.SetString("SaveData", "good");
        store.Save();
        store.SetString("SaveData", "newer");
        store.Save();
    }
    Write(dir / "preferences.json", "{\"SaveData\":\"new");
    {
        FilePreferenceStore store(dir);
        EXPECT_TRUE(store.OpenedFromBackup());
        EXPECT_EQ(store.GetString("SaveData"), "good");
        EXPECT_EQ(Read(dir / "preferences.json.broken"), "{\"SaveData\":\"new");
        // Saving over the broken file must not replace the only good copy with it; a crash
        // right after the new file is written still finds good values.
        FilePreferenceStore crashing(dir, "preferences.json", [](Step s) {
            if (s == Step::TempSynced) {
                throw Crash{};
            }
        });
        crashing.SetString("SaveData", "recovered");
        EXPECT_THROW(crashing.Save(), Crash);
        EXPECT_EQ(FilePreferenceStore(dir).GetString("SaveData"), "good");
        store.SetString("SaveData", "recovered");
        store.Save();
    }
    FilePreferenceStore store(dir);
    EXPECT_FALSE(store.OpenedFromBackup());
    EXPECT_EQ(store.GetString("SaveData"), "recovered");
    EXPECT_EQ(store.GetBackupString("SaveData"), "good");
}

TEST_F(FilePreferenceStoreTest, FilesThatAreNotAnObjectOfStringsCountAsUnreadable) {
    for (const char* text : {"", "[]", "{\"a\":1}", "not json"}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(dir / "preferences.json", text);
        FilePreferenceStore store(dir);
        EXPECT_FALSE(store.HasKey("a")) << text;
        EXPECT_TRUE(fs::exists(dir / "preferences.json.broken")) << text;
    }
}

TEST_F(FilePreferenceStoreTest, ASaveThatCannotWriteThrowsAndKeepsTheValues) {
    FilePreferenceStore store(dir);
    store.SetString("a", "1");
    store.Save();
    // A directory where the temporary file must go makes the write fail.
    fs::create_directories(dir / "preferences.json.tmp");
    store.SetString("a", "2");
    EXPECT_THROW(store.Save(), std::runtime_error);
    EXPECT_EQ(store.GetString("a"), "2");
    EXPECT_EQ(FilePreferenceStore(dir).GetString("a"), "1");
}

}  // namespace
}  // namespace rr
