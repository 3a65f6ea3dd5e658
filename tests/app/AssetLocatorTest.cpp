#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AssetLocator.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

// A file system with the layouts the game meets: an installed prefix, a portable folder with
// assets/ beside the binary, a build folder with its source tree, and a prefix holding both.
struct AssetLocatorTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("rr_assets_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(root);
        for (const char* dir :
             {"usr/bin", "usr/share/rebirth-road/Scenes", "portable/assets/Scenes", "build",
              "source/assets/Scenes", "both/bin/assets/Scenes", "both/share/rebirth-road/Scenes",
              "hollow/bin", "hollow/share/rebirth-road/Prefabs", "elsewhere"}) {
            fs::create_directories(root / dir);
        }
        fs::create_directory_symlink(root / "build", root / "build-link");
    }
    void TearDown() override { fs::remove_all(root); }

    // SDL's base path ends in a separator; so does this.
    AssetSearch From(const std::string& executableDir, const std::string& overrideDir = "") {
        AssetSearch search;
        search.overrideDir = overrideDir.empty() ? "" : (root / overrideDir).string();
        search.executableDir = (root / executableDir).string() + "/";
        search.installedRelative = "../share/rebirth-road";
        search.buildDir = (root / "build").string();
        search.sourceAssets = (root / "source/assets").string();
        return search;
    }
    std::string At(const std::string& relative) const {
        return (root / relative).lexically_normal().string();
    }
};

TEST_F(AssetLocatorTest, FindsTheFolderEachLayoutHas) {
    struct Case {
        const char* executableDir;
        const char* overrideDir;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"usr/bin", "", "usr/share/rebirth-road"},          // installed
        {"portable", "", "portable/assets"},                // assets/ beside the binary
        {"both/bin", "", "both/share/rebirth-road"},        // the installed folder comes first
        {"build", "", "source/assets"},                     // the build tree reaches its source
        {"build-link", "", "source/assets"},                // ... however its folder is spelled
        {"usr/bin", "portable/assets", "portable/assets"},  // --assets wins
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fs::path(AssetLocator::Locate(From(c.executableDir, c.overrideDir))),
                  fs::path(At(c.expected)))
            << "from " << c.executableDir;
    }
}

TEST_F(AssetLocatorTest, NoneFoundNamesEveryPlaceLooked) {
    // A copy of the build's binary elsewhere does not reach back into the source tree, and a
    // folder without scenes is no asset folder.
    for (const char* executableDir : {"elsewhere", "hollow/bin"}) {
        try {
            AssetLocator::Locate(From(executableDir));
            ADD_FAILURE() << "found assets from " << executableDir;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            const fs::path from = root / executableDir;
            for (const fs::path& place : {from / "../share/rebirth-road", from / "assets"}) {
                EXPECT_NE(message.find(place.lexically_normal().string()), std::string::npos)
                    << message;
            }
            EXPECT_EQ(message.find(At("source/assets")), std::string::npos) << message;
            EXPECT_NE(message.find("--assets"), std::string::npos) << message;
        }
    }
}

TEST_F(AssetLocatorTest, AnOverrideWithoutAssetsIsAnErrorNotAFallback) {
    try {
        AssetLocator::Locate(From("usr/bin", "elsewhere"));
        FAIL() << "fell back from a wrong --assets";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--assets " + (root / "elsewhere").string()),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace rr
