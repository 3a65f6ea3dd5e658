#include "platform/services/FilePreferenceStore.hpp"

#include "platform/services/StorageNotices.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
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
        // The file itself is never missing, so opening never has to fall back to the backup.
        EXPECT_FALSE(reopened.OpenedFromBackup()) << static_cast<int>(c.step);
        EXPECT_FALSE(fs::exists(dir / "preferences.json.bak.tmp")) << static_cast<int>(c.step);
        reopened.SetString("SaveData", "after");
        reopened.Save();
        EXPECT_EQ(FilePreferenceStore(dir).GetString("SaveData"), "after")
            << static_cast<int>(c.step);
    }
}

// The rename lasted but the data did not (a power cut on a file system that reorders writes):
// the main file is garbage, and the backup still holds the previous values.
TEST_F(FilePreferenceStoreTest, AFileThatDoesNotParseFallsBackToTheBackupAndIsKeptAside) {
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

TEST_F(FilePreferenceStoreTest, FilesThatAreNotAnObjectOfStringsCountAsBroken) {
    for (const char* text : {"", "[]", "{\"a\":1}", "not json"}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(dir / "preferences.json", text);
        FilePreferenceStore store(dir);
        EXPECT_FALSE(store.HasKey("a")) << text;
        EXPECT_TRUE(fs::exists(dir / "preferences.json.broken")) << text;
    }
}

// A real file is a few kilobytes and parsing costs ~90 times the size: a huge one is set aside
// without being parsed, like one that does not parse, and the player is told.
TEST_F(FilePreferenceStoreTest, AFileOverTheSizeLimitIsSetAsideUnparsed) {
    {
        FilePreferenceStore store(dir);
        store.SetString("SaveData", "good");
        store.Save();
        store.SetString("SaveData", "newer");
        store.Save();
    }
    const std::string huge =
        "{\"SaveData\":\"" + std::string(FilePreferenceStore::kMaxFileBytes, 'x') + "\"}";
    Write(dir / "preferences.json", huge);
    FilePreferenceStore store(dir);
    EXPECT_TRUE(store.OpenedFromBackup());
    EXPECT_EQ(store.GetString("SaveData"), "good");
    EXPECT_NE(store.OpenProblem().find("more than the 4 MiB a preference file may be"),
              std::string::npos)
        << store.OpenProblem();
    EXPECT_EQ(fs::file_size(dir / "preferences.json.broken"), huge.size());
}

// A file that exists but cannot be read may hold the newest values: falling back to the backup
// and saving would roll the player back, so opening stops and nothing is written.
TEST_F(FilePreferenceStoreTest, AFileThatCannotBeReadStopsTheOpeningAndChangesNothing) {
    {
        FilePreferenceStore store(dir);
        store.SetString("SaveData", "good");
        store.Save();
        store.SetString("SaveData", "newer");
        store.Save();
    }
    const std::string backup = Read(dir / "preferences.json.bak");
    // Reading a folder fails with an I/O error, even for root, for whom permissions do not.
    fs::rename(dir / "preferences.json", dir / "moved");
    fs::create_directories(dir / "preferences.json");
    try {
        FilePreferenceStore store(dir);
        ADD_FAILURE() << "opened an unreadable file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read " + (dir / "preferences.json").string()),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_directory(dir / "preferences.json"));
    EXPECT_EQ(Read(dir / "preferences.json.bak"), backup);
    EXPECT_FALSE(fs::exists(dir / "preferences.json.broken"));
    // A pipe in its place must not hang the launch either.
    fs::remove(dir / "preferences.json");
    ASSERT_EQ(::mkfifo((dir / "preferences.json").c_str(), 0600), 0);
    EXPECT_THROW(FilePreferenceStore store(dir), std::runtime_error);
    EXPECT_EQ(Read(dir / "preferences.json.bak"), backup);
    if (::geteuid() != 0) {
        fs::remove(dir / "preferences.json");
        fs::rename(dir / "moved", dir / "preferences.json");
        fs::permissions(dir / "preferences.json", fs::perms::none);
        EXPECT_THROW(FilePreferenceStore store(dir), std::runtime_error);
        EXPECT_EQ(Read(dir / "preferences.json.bak"), backup);
    }
}

TEST_F(FilePreferenceStoreTest, ATemporaryFileLeftByAStoppedSaveIsRemovedOnOpening) {
    {
        FilePreferenceStore store(dir, "preferences.json", [](Step s) {
            if (s == Step::TempHalfWritten) {
                throw Crash{};
            }
        });
        store.SetString("a", "1");
        EXPECT_THROW(store.Save(), Crash);
    }
    ASSERT_TRUE(fs::exists(dir / "preferences.json.tmp"));
    FilePreferenceStore store(dir);
    EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp"));
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(FilePreferenceStoreTest, TextKeptAsideIsAFileOfItsOwnOutsideTheValues) {
    FilePreferenceStore store(dir);
    store.SetString("a", "1");
    store.Save();
    store.KeepAside("SaveData.broken", "first");
    store.KeepAside("SaveData.broken", "{\"second\":");
    EXPECT_EQ(Read(dir / "SaveData.broken"), "{\"second\":");
    EXPECT_EQ((fs::status(dir / "SaveData.broken").permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(dir / "preferences.json").find("second"), std::string::npos);
    EXPECT_THROW(store.KeepAside("../elsewhere", "x"), std::invalid_argument);
    EXPECT_THROW(store.KeepAside("sub/file", "x"), std::invalid_argument);
}

// A compact file of 3.25 MB with many keys was rewritten indented past the 4 MiB opening reads,
// and the next launch started a new game. What is written always reads back, and a write that
// would not is refused, the file it had kept, and the player told.
TEST_F(FilePreferenceStoreTest, WritesAreCompactAndNeverLargerThanOpeningReads) {
    std::string text = "{\"SaveData\":\"kept\"";
    for (int i = 0; text.size() < 3250000; ++i)
        text += ",\"k" + std::to_string(i) + "\":\"v\"";
    text += "}";
    fs::create_directories(dir);
    Write(dir / "preferences.json", text);
    {
        FilePreferenceStore store(dir);
        ASSERT_EQ(store.GetString("SaveData"), "kept");
        store.SetString("SaveData", "newer");
        store.Save();
    }
    EXPECT_LE(fs::file_size(dir / "preferences.json"), text.size() + 1);  // "newer"
    {
        FilePreferenceStore store(dir);
        EXPECT_EQ(store.GetString("SaveData"), "newer");
        EXPECT_TRUE(store.OpenProblem().empty()) << store.OpenProblem();
        StorageNotices::Take();
        store.SetString("big", std::string(FilePreferenceStore::kMaxFileBytes, 'x'));
        store.Save();
        EXPECT_NE(store.SaveRefusal().find("not saved"), std::string::npos);
        EXPECT_EQ(StorageNotices::Take(),
                  (std::vector<StorageNotice>{{StorageNotices::WriteRefused, ""}}));
        // Within the bound again, saving goes on.
        store.DeleteKey("big");
        store.SetString("SaveData", "newest");
        store.Save();
        EXPECT_TRUE(store.SaveRefusal().empty());
    }
    FilePreferenceStore store(dir);
    EXPECT_EQ(store.GetString("SaveData"), "newest");
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetBackupString("SaveData"), "newer");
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
