#include "platform/services/DataFolder.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/services/DataFolderLock.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test runs going on at the same time out
        // of each other's folders. The path is only cleared here, not created, so each test
        // decides how its folder comes into being.
        root = fs::temp_directory_path() /
               ("rr_data_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static fs::perms Mode(const fs::path& p) {
        // The mask keeps the nine read, write and execute bits. A set-group-id bit inherited from
        // the parent folder would otherwise break the exact comparisons.
        return fs::status(p).permissions() & fs::perms::all;
    }

    fs::path root;
};

TEST_F(DataFolderTest, FoldersItMakesAreTheUsersAloneAndOthersKeepTheirMode) {
    fs::create_directories(root);
    // The group bits make this mode differ from the owner-only one, so the later check on the root
    // shows that an existing parent was left alone.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    DataFolder::Create(root / "a" / "b");
    EXPECT_EQ(Mode(root / "a"), fs::perms::owner_all);
    EXPECT_EQ(Mode(root / "a" / "b"), fs::perms::owner_all);
    EXPECT_EQ(Mode(root), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    DataFolder::Create(root / "a" / "b");  // already there: nothing to do

    std::ofstream(root / "file") << "x";
    EXPECT_THROW(DataFolder::Create(root / "file"), std::runtime_error);
}

TEST_F(DataFolderTest, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    DataFolder::Create(root);
    for (const char* name : {"preferences.json.tmp", "SaveData.broken.tmp", "preferences.json",
                             "preferences.json.bak", "analytics.jsonl", "preferences.json.bak.tmp",
                             "preferences.json.broken.tmp", "SaveData.broken.txt.tmp",
                             // Not the game's: a --data-dir may name a folder of the user's.
                             "report.tmp", "preferences.json.old.tmp", ".tmp", "analytics.jsonl.tmp"}) {
        std::ofstream(root / name) << "x";
    }
    fs::create_directories(root / "folder.tmp");
    DataFolder::RemoveLeftovers(root);
    for (const char* name : {"preferences.json.tmp", "SaveData.broken.tmp", "preferences.json.bak.tmp",
                             "preferences.json.broken.tmp", "SaveData.broken.txt.tmp"}) {
        EXPECT_FALSE(fs::exists(root / name)) << name;
    }
    for (const char* name :
         {"preferences.json", "preferences.json.bak", "analytics.jsonl", "folder.tmp", "report.tmp",
          "preferences.json.old.tmp", ".tmp", "analytics.jsonl.tmp"}) {
        EXPECT_TRUE(fs::exists(root / name)) << name;
    }
}

// A data folder left open to others (0755) by an older version or a copy is the user's alone
// again, unless it holds files that are not the game's: then it was chosen by the user.
TEST_F(DataFolderTest, AnOpenDataFolderOfTheGamesOwnFilesIsMadeTheUsersAlone) {
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    const struct {
        const char* name;
        std::vector<const char*> files;
        fs::perms after;
    } cases[] = {
        {"empty", {}, fs::perms::owner_all},
        {"the game's files", {"preferences.json", "preferences.json.bak", ".lock", "analytics.jsonl"},
         fs::perms::owner_all},
        {"a file of the user's too", {"preferences.json", "notes.txt"}, open},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* f : c.files)
            std::ofstream(root / f) << "x";
        fs::permissions(root, open);
        DataFolder::Create(root);
        EXPECT_EQ(Mode(root), c.after) << c.name;
    }
}

// Two runs on one folder replaced each other's files within a few saves: the second one now
// stops before it touches anything, and the folder is free again once the first has ended.
TEST_F(DataFolderTest, ASecondRunOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    DataFolder::Create(root);
    {
        DataFolderLock first(root);
        try {
            DataFolderLock second(root);
            ADD_FAILURE() << "two locks on one folder";
        } catch (const DataFolderBusyError& e) {
            EXPECT_NE(
                std::string(e.what()).find("already running with the data folder " + root.string()),
                std::string::npos)
                << e.what();
        }
        // Another process is refused too, and a folder of its own is free.
        const pid_t child = ::fork();
        // The child reports through its exit code: 0 when it was refused, 1 when it got the lock,
        // 2 when its own folder could not be locked. It leaves with _exit, so neither the
        // inherited lock's destructor nor the fixture's clean-up runs in the child.
        if (child == 0) {
            int status = 3;
            try {
                DataFolderLock other(root);
                status = 1;
            } catch (const DataFolderBusyError&) {
                status = 0;
            }
            try {
                DataFolderLock own(root / "own");
            } catch (...) {
                status = 2;
            }
            ::_exit(status);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Taking the folder makes it, and clears what a killed run left.
    std::ofstream(root / "preferences.json.tmp") << "x";
    DataFolderLock again(root);
    EXPECT_FALSE(fs::exists(root / "preferences.json.tmp"));
    DataFolderLock made(root / "new");
    EXPECT_EQ(Mode(root / "new"), fs::perms::owner_all);
}

}  // namespace
}  // namespace rr
