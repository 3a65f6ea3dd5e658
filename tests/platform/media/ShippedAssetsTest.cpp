#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/media/PixelArt.hpp"
#include "platform/media/Score.hpp"
#include "platform/media/Synthesizer.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;
// RR_ASSETS_DIR has to be defined as a path string when this is compiled.
const fs::path kAssets = RR_ASSETS_DIR;

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, which the parsers then reject, so a missing asset still fails its test.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every picture and every score that ships loads, whether or not a scene names it yet: a broken
// file must fail here rather than in front of a player who reaches it.
TEST(ShippedAssets, EveryPictureAndScoreLoads) {
    int pictures = 0;
    int scores = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const fs::path& path = entry.path();
        const std::string name = fs::relative(path, kAssets).generic_string();
        if (path.extension() == ".px") {
            ++pictures;
            EXPECT_NO_THROW({
                const PixelArtImage image = PixelArt::Parse(Read(path), name);
                EXPECT_FALSE(image.frames.empty()) << name;
            }) << name;
        } else if (path.extension() == ".score") {
            ++scores;
            try {
                const Score score = Score::Parse(Read(path), name);
                EXPECT_GT(Synthesizer::Render(score, 8000).size(), 0u) << name;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    EXPECT_GT(pictures, 0);
    EXPECT_GT(scores, 0);
}

// Every picture the animations name resolves to a frame of a shipped picture file.
TEST(ShippedAssets, AnimationsNameFramesThatExist) {
    std::map<std::string, std::size_t> frames;  // "Sprites/Hero" -> frame count
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Sprites")) {
        if (entry.path().extension() != ".px")
            continue;
        const PixelArtImage image = PixelArt::Parse(Read(entry.path()), entry.path().string());
        // Turns the path into the form used by the animation files: relative to the assets,
        // without extension and with forward slashes on every platform. Sprites/Enemies/Slime.px
        // becomes "Sprites/Enemies/Slime".
        fs::path name = fs::relative(entry.path(), kAssets);
        name.replace_extension();
        frames[name.generic_string()] = image.frames.size();
    }
    for (const char* required :
         {"Sprites/Hero", "Sprites/Goddess", "Sprites/Enemies/Slime", "Sprites/Enemies/Dragon",
          "Sprites/Roads/Grassland", "Sprites/UI/Panel", "Sprites/UI/Button"}) {
        EXPECT_TRUE(frames.count(required)) << required;
    }
    int animations = 0;
    // Does not descend into subdirectories, and parses each entry as JSON whatever its extension,
    // so only animation files can live in this directory.
    for (const auto& entry : fs::directory_iterator(kAssets / "Animations")) {
        ++animations;
        const auto json = nlohmann::json::parse(Read(entry.path()));
        const std::string file = entry.path().filename().string();
        // Has to come before the lookup below, because operator[] on a const json object requires
        // the key to exist.
        ASSERT_TRUE(json.contains("defaultState")) << file;
        ASSERT_TRUE(json["states"].contains(json["defaultState"].get<std::string>())) << file;
        for (const auto& [state, body] : json["states"].items()) {
            EXPECT_GT(body["frameRate"].get<float>(), 0.0f) << file << " " << state;
            ASSERT_FALSE(body["frames"].empty()) << file << " " << state;
            for (const auto& frame : body["frames"]) {
                const std::string reference = frame.get<std::string>();
                // "Sprites/Hero#2" splits into the name and index 2. Without a '#', find returns
                // npos, so substr keeps the whole reference and the index is 0.
                const std::size_t hash = reference.find('#');
                const std::string name = reference.substr(0, hash);
                const std::size_t index =
                    hash == std::string::npos ? 0 : std::stoul(reference.substr(hash + 1));
                // Stops before frames[name] is evaluated, since operator[] on a map would insert
                // the unknown name with a count of 0.
                ASSERT_TRUE(frames.count(name)) << file << ": " << reference;
                EXPECT_LT(index, frames[name]) << file << ": " << reference;
            }
        }
    }
    // Keeps the test from passing when the directory has lost its files and the loop had little or
    // nothing to check.
    EXPECT_GE(animations, 8);
    const auto hero = nlohmann::json::parse(Read(kAssets / "Animations/Hero.json"));
    for (const char* state : {"Default", "Walk", "Attack", "Hit", "Win", "Dead"}) {
        EXPECT_TRUE(hero["states"].contains(state)) << state;
    }
}

// Every clip the game plays parses and renders to a sound of sensible length and level.
TEST(ShippedAssets, ScoresRenderToAudibleClips) {
    const char* clips[] = {"Bgm/Main",        "Bgm/Battle",  "Bgm/Win",   "Bgm/Boss",
                           "Bgm/GameOver",    "Se/Attack",   "Se/Defeat", "Se/Move",
                           "Se/LevelUpCount", "Se/Decision", "Se/Cancel", "Se/EnemyStrike",
                           "Se/LevelUp",      "Se/Mastery",  "Se/Revival", "Se/Alarm"};
    for (const char* clip : clips) {
        const fs::path path = kAssets / "Audio" / (std::string(clip) + ".score");
        const Score score = Score::Parse(Read(path), path.string());
        const std::vector<float> pcm = Synthesizer::Render(score, 22050);
        const double seconds = static_cast<double>(pcm.size()) / 22050.0;
        float peak = 0.0f;
        for (float v : pcm)
            peak = std::max(peak, std::abs(v));
        const bool music = std::string(clip).rfind("Bgm/", 0) == 0;
        EXPECT_GT(peak, 0.05f) << clip;
        EXPECT_LE(peak, 1.0f) << clip << " clips";
        if (music) {
            EXPECT_GE(seconds, 2.5) << clip;
            EXPECT_LE(seconds, 40.0) << clip;
        } else {
            EXPECT_LE(seconds, 1.5) << clip;
        }
    }
}

}  // namespace
}  // namespace rr
