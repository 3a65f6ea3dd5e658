/*
 * Checks the locking and housekeeping of a data folder against real folders below the system's
 * temporary directory. The fixture gives each test a path of its own and deletes it afterwards.
 * The tests cover the mode of folders that get made, the removal of leftover temporary files, and
 * the lock that turns away a second holder, in the same process or a forked one, until the first
 * lock is destroyed.
 */
#include "platform/services/DataFolder.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
                             "preferences.json.bak", "analytics.jsonl"}) {
        std::ofstream(root / name) << "x";
    }
    // A folder whose name ends like a temporary file must survive, so the name alone does not
    // decide what is removed.
    fs::create_directories(root / "folder.tmp");
    DataFolder::RemoveLeftovers(root);
    EXPECT_FALSE(fs::exists(root / "preferences.json.tmp"));
    EXPECT_FALSE(fs::exists(root / "SaveData.broken.tmp"));
    for (const char* name :
         {"preferences.json", "preferences.json.bak", "analytics.jsonl", "folder.tmp"}) {
        EXPECT_TRUE(fs::exists(root / name)) << name;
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
