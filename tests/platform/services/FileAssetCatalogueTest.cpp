/*
 * Checks the asset catalogue that reads from a folder on disk, next to the one in memory where
 * both must agree. The fixture builds a small tree of files, and the tests ask for assets by
 * slash-separated paths without the .json extension. They cover listing, reading whole files, the
 * wording of errors, the reuse of parsed JSON and the refusal of malformed paths.
 */
#include "platform/services/FileAssetCatalogue.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/JsonReader.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

class FileAssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("rr_assets_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "GameData/Quest/Sub");
        // The names are created out of order, so a listing in creation order would not pass for a
        // sorted one. Each file holds its own bare name, which shows which file was read and also
        // serves as text that is not valid JSON.
        for (const char* name : {"Quest00010", "Quest00002", "Quest00001"}) {
            std::ofstream(root / "GameData/Quest" / (std::string(name) + ".json")) << name;
        }
        // This file and the one in the subfolder must both stay out of the listing: one has
        // another extension, the other lies a level deeper.
        std::ofstream(root / "GameData/Quest/readme.txt") << "not an asset";
        std::ofstream(root / "GameData/Quest/Sub/Quest00003.json") << "deeper";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(FileAssetCatalogueTest, LoadsByPathWithoutExtensionAndListsInAscendingName) {
    const FileAssetCatalogue catalogue(root);
    EXPECT_EQ(catalogue.LoadText("GameData/Quest/Quest00002"), "Quest00002");
    EXPECT_TRUE(catalogue.Exists("GameData/Quest/Quest00010"));
    EXPECT_FALSE(catalogue.Exists("GameData/Quest/Quest00004"));
    const std::vector<std::string> expected = {
        "GameData/Quest/Quest00001", "GameData/Quest/Quest00002", "GameData/Quest/Quest00010"};
    EXPECT_EQ(catalogue.List("GameData/Quest"), expected);
    EXPECT_TRUE(catalogue.List("GameData/Nothing").empty());

    MemoryAssetCatalogue memory;
    // GameData/QuestX begins with the same characters as the folder asked for, so matching a plain
    // prefix instead of a whole folder name would wrongly list Quest00004.
    for (const char* p :
         {"GameData/Quest/Quest00010", "GameData/Quest/Quest00002", "GameData/Quest/Quest00001",
          "GameData/Quest/Sub/Quest00003", "GameData/QuestX/Quest00004"}) {
        memory.Put(p, "{}");
    }
    EXPECT_EQ(memory.List("GameData/Quest"), expected);
}

TEST_F(FileAssetCatalogueTest, AFileIsReadWholeAndOneThatCannotBeReadNamesTheFileAndWhy) {
    // Longer than one read of the file, and empty: both come back byte for byte.
    std::string big(40000, 'x');
    // Distinct first and last characters make a lost or shifted end show up, which a run of equal
    // letters would hide except by its length.
    big[0] = '{';
    big[39999] = '}';
    std::ofstream(root / "GameData/Big.json", std::ios::binary) << big;
    std::ofstream(root / "GameData/Empty.json");
    const FileAssetCatalogue catalogue(root);
    EXPECT_EQ(catalogue.LoadText("GameData/Big"), big);
    EXPECT_EQ(catalogue.LoadText("GameData/Empty"), "");

    // A folder with an asset's file name exists but has no text to read, which gives the second
    // reason instead of "no such asset file".
    fs::create_directories(root / "GameData/Folder.json");
    const struct {
        const char* path;
        const char* why;
    } cases[] = {{"GameData/Quest/Quest00099", "no such asset file"},
                 {"GameData/Folder", "cannot be read"}};
    for (const auto& c : cases) {
        try {
            catalogue.LoadText(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const AssetNotFoundError& e) {
            const std::string file = (root / (std::string(c.path) + ".json")).string();
            EXPECT_EQ(std::string(e.what()), file + ": " + c.why);
        }
    }
}

TEST_F(FileAssetCatalogueTest, JsonIsParsedOnceAndBadJsonNamesTheFileEveryTime) {
    std::ofstream(root / "GameData/Quest/Good.json") << R"({"stage": 3})";
    const FileAssetCatalogue catalogue(root);
    const std::shared_ptr<const Json> first = catalogue.LoadJson("GameData/Quest/Good");
    EXPECT_EQ(first->at("stage").get<int>(), 3);
    // Comparing shared pointers compares addresses, so a second parse that gave equal content
    // would still fail here.
    EXPECT_EQ(catalogue.LoadJson("GameData/Quest/Good"), first);  // the same parsed value

    // Failures are not kept: each load reports them, naming the file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            catalogue.LoadJson("GameData/Quest/Quest00001");  // the text "Quest00001"
            FAIL();
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("Quest00001.json"), std::string::npos) << e.what();
        }
        EXPECT_THROW(catalogue.LoadJson("GameData/Quest/Missing"), AssetNotFoundError);
    }
    // A catalogue whose texts can change parses what it holds now.
    MemoryAssetCatalogue memory;
    // Put under the same path replaces the text, so the second load must give 2; a parsed value
    // kept from the first load would still give 1.
    memory.Put("GameData/Quest/Good", R"({"stage": 1})");
    EXPECT_EQ(memory.LoadJson("GameData/Quest/Good")->at("stage").get<int>(), 1);
    memory.Put("GameData/Quest/Good", R"({"stage": 2})");
    EXPECT_EQ(memory.LoadJson("GameData/Quest/Good")->at("stage").get<int>(), 2);
}

TEST_F(FileAssetCatalogueTest, PathsThatLeaveTheCatalogueAreRefused) {
    const FileAssetCatalogue catalogue(root);
    // Besides absolute paths and those with "..", the list holds an empty path, an empty or "."
    // segment, a trailing slash and a backslash. Loading and listing must refuse them alike.
    for (const char* bad : {"", "/etc/passwd", "../secret", "GameData/../../x", "GameData//Quest",
                            "GameData/./Quest", "GameData/", "Game\\Data"}) {
        EXPECT_THROW(catalogue.LoadText(bad), std::invalid_argument) << bad;
        EXPECT_THROW(catalogue.List(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace rr
