#pragma once

// The game's command line. Plain data, no SDL, so services and tests can read it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdsAvailability.hpp"
#include "save/GameSettings.hpp"

namespace rr {

struct ScreenshotRequest {
    float time = 0.0f;  // game seconds: the first frame at or after it is saved
    std::string file;
};

struct CommandLine {
    std::string dataDir;  // empty: the system's user data folder
    std::string assets;   // empty: found beside the executable (AssetLocator)
    std::string scene;    // empty: the default scene
    bool headless = false;
    float seconds = -1.0f;  // quit after this much game time; < 0: never
    std::vector<ScreenshotRequest> screenshots;
    bool stats = false;
    float statsFrom = 0.0f;  // --stats counts the frames from this game time on
    std::string font;
    std::string trace;  // empty: no trace
    // Writes a record of the run to this file (empty: none), which --replay plays back.
    std::string record;
    // Plays this record back instead of the player's input (empty: none). Needs dataDir.
    std::string replay;
    // Keeps the session's rolling record in the data folder (session.rrrec), kept aside when
    // the run meets an error.
    bool sessionRecord = true;
    bool autoplay = false;
    // The autoplay bot's answer to the review prompt at the end of the game.
    bool reviewYes = false;
    // The autoplay bot's mean tapping rate in fights, taps a second.
    float tapsPerSecond = 5.0f;
    // Seeds the game's random source (damage rolls) and the bot's rhythm, for a run that can be
    // played again; without it the random source is seeded from the system.
    bool seeded = false;
    // Quit once "main" is back after the ending (a whole game played, for measuring).
    bool untilEnding = false;
    // Hold-to-strike on for this run, over the stored setting (never stored).
    bool holdToStrike = false;
    // Large text for this run, over the stored setting (never stored).
    bool largeText = false;
    std::uint64_t seed = 0;
    bool unpaced = false;  // frames back to back: no vsync, no 60 fps pacing (for measuring)
    // The window's game time advances one 60th of a second a frame, whatever the clock says, so
    // a window run plays the same game as a headless one (with --unpaced: as fast as it draws).
    bool fixedStep = false;
    // A folder for a tour of the scenes: a PNG of each scene shortly after it starts and then
    // every little while it lasts, named by order and scene (GameRun::TakeSceneShots).
    std::string sceneShots;
    AdsAvailability ads = AdsAvailability::Ready;
    // The language of the run's texts; unset: the stored setting's, else the system's.
    std::optional<Language> language;
    // The window's (or the headless screen's) size in pixels, for looking at every shape of
    // phone, tablet and landscape screen.
    int width = 540;
    int height = 960;
    bool help = false;

    // Throws std::invalid_argument naming the flag at fault.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace rr
