/*
 * Checks that the picture cache loads names inside its assets folder and refuses names that lead
 * out of it. Each test gets a temporary folder and a software renderer for the atlas behind the
 * cache.
 */
#include "platform/sdl/SdlPictureCache.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/SdlAtlas.hpp"

namespace rr::sdl {
namespace {

namespace fs = std::filesystem;

// A cache over a small assets folder, with a valid picture lying just outside it.
class SdlPictureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rr_pictures_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "Sprites");
        Write(root_ / "assets" / "Sprites" / "Dot.px", kDot);
        // This file is a valid picture, so a refusal cannot be blamed on its content.
        Write(root_ / "outside.px", kDot);
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        fs::remove_all(root_);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    static void Write(const fs::path& path, const char* text) { std::ofstream(path) << text; }

    static constexpr const char* kDot = "palette\nK = #FF0000\nframe\nK\n";
    fs::path root_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlPictureCacheTest, NamesThatLeaveTheAssetsAreRefused) {
    SdlAtlas atlas(renderer_, 64, 1);
    SdlPictureCache cache(atlas, (root_ / "assets").string());
    // An accepted name comes first, showing that the folder and format work; kDot holds one pixel,
    // hence width 1.
    EXPECT_EQ(cache.Get(PictureNames::Intern("Sprites/Dot")).w, 1);
    const std::string outside = "../" + root_.filename().string() + "/outside";
    const std::vector<std::string> names = {"../outside", "Sprites/../../outside",
                                            (root_ / "outside").string(), outside + "#0"};
    for (const std::string& name : names) {
        try {
            cache.Get(PictureNames::Intern(name));
            ADD_FAILURE() << "opened " << name;
        } catch (const std::runtime_error& e) {
            // The wording matters: it tells a refused name from a file that was merely not found.
            EXPECT_NE(std::string(e.what()).find("asset path"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rr::sdl
