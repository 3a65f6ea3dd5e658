#include "app/CommandLine.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "save/GameSettings.hpp"

namespace rr {
namespace {

// The end pointer must reach the end of the text, so "1.5s" is refused. Empty text needs its own
// test, because strtof then stops at the start, which is also the end. isfinite refuses "inf", a
// number too large for a float, and "nan", which would pass the test for below zero.
float Seconds(const std::string& flag, const std::string& value) {
    char* end = nullptr;
    const float seconds = std::strtof(value.c_str(), &end);
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(seconds) ||
        seconds < 0.0f) {
        throw std::invalid_argument(flag + " wants a number of seconds >= 0, got \"" + value +
                                    "\"");
    }
    return seconds;
}

// Parsed like Seconds, but zero is refused too. Fractions are fine: 0.5 means a tap every two
// seconds on average.
float TapRate(const std::string& flag, const std::string& value) {
    char* end = nullptr;
    const float rate = std::strtof(value.c_str(), &end);
    // Above 30 a second the taps would come faster than the frames.
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(rate) ||
        rate <= 0.0f || rate > 30.0f) {
        throw std::invalid_argument(flag +
                                    " wants a number of taps a second above 0 and at most "
                                    "30, got \"" +
                                    value + "\"");
    }
    return rate;
}

std::uint64_t Seed(const std::string& flag, const std::string& value) {
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // look like a bad seed.
    errno = 0;
    const unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
    // strtoull takes "-1" without an error and wraps it to 18446744073709551615, hence the look at
    // the first character.
    if (value.empty() || value[0] == '-' || end != value.c_str() + value.size() || errno != 0)
        throw std::invalid_argument(flag + " wants a whole number >= 0, got \"" + value + "\"");
    return static_cast<std::uint64_t>(seed);
}

// "WxH", each side 100 to 8192 pixels.
void WindowSize(const std::string& flag, const std::string& value, int& width, int& height) {
    const auto x = value.find('x');
    auto side = [&](const std::string& text) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || end != text.c_str() + text.size() || errno != 0 || n < 100 ||
            n > 8192) {
            throw std::invalid_argument(flag +
                                        " wants a size WIDTHxHEIGHT, each 100 to 8192 pixels, "
                                        "got \"" +
                                        value + "\"");
        }
        return static_cast<int>(n);
    };
    if (x == std::string::npos)
        side("");
    width = side(value.substr(0, x));
    height = side(value.substr(x + 1));
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: rebirth-road [options]\n"
           "  --data-dir DIR       keep the player's data in DIR\n"
           "  --assets DIR         read the game's assets from DIR instead of the installed ones\n"
           "                       (../share/rebirth-road beside bin/, else assets/ beside the\n"
           "                       program, else the source tree's for a build tree)\n"
           "  --scene NAME         start in scene NAME\n"
           "  --headless           no window: fixed time step, no sound\n"
           "  --seconds N          quit after N seconds of game time\n"
           "  --screenshot T FILE  save the frame at game time T as a PNG (may repeat)\n"
           "  --stats              print frame-time and memory statistics at exit\n"
           "  --stats-from T       count only the frames from game time T on (one stretch of\n"
           "                       a scene, for measuring)\n"
           "  --font FILE          draw text with FILE instead of the system's Japanese font\n"
           "  --trace FILE         write what happens (scenes, stores, music, effects, analytics,\n"
           "                       errors) to FILE, one JSON object a line\n"
           "  --record FILE        write a record of the run (its input, frame steps, seed and\n"
           "                       starting data) to FILE\n"
           "  --replay FILE        play the record FILE back (headless with --headless) into\n"
           "                       the empty data folder --data-dir names\n"
           "  --no-session-record  keep no rolling record of the session in the data folder\n"
           "  --autoplay           a bot plays the game for you\n"
           "  --review yes|no      the bot's answer to the review prompt (default no)\n"
           "  --taps-per-second N  the bot's mean tapping rate in fights (default 5)\n"
           "  --hold-to-strike     play this run with hold-to-strike on (the bot holds the\n"
           "                       attack button instead of tapping)\n"
           "  --seed N             seed the game's random numbers and the bot's rhythm\n"
           "  --until-ending       quit once \"main\" is back after the ending\n"
           "  --unpaced            draw frames back to back, without vsync (for measuring)\n"
           "  --fixed-step         advance the window's game time 1/60 s a frame, as headless\n"
           "  --scene-shots DIR    save PNGs of every scene as it plays into DIR (a tour)\n"
           "  --ads ready|none|fail  how the rewarded video behaves\n"
           "  --lang ja|en         the language of this run's texts (default: the one the\n"
           "                       settings hold, else the system's)\n"
           "  --large-text         draw this run's texts large (not stored)\n"
           "  --window WxH         the window's size in pixels (default 540x960; headless too)\n"
           "  --help               this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(flag + " wants " + what);
            }
            return arguments[++i];
        };
        if (flag == "--data-dir")
            line.dataDir = value("a folder");
        else if (flag == "--assets")
            line.assets = value("a folder");
        else if (flag == "--scene")
            line.scene = value("a scene name");
        else if (flag == "--headless")
            line.headless = true;
        else if (flag == "--seconds")
            line.seconds = Seconds(flag, value("a number of seconds"));
        else if (flag == "--screenshot") {
            const float time = Seconds(flag, value("a time and a file"));
            line.screenshots.push_back(ScreenshotRequest{time, value("a file after the time")});
        } else if (flag == "--stats")
            line.stats = true;
        else if (flag == "--stats-from")
            line.statsFrom = Seconds(flag, value("a number of seconds"));
        else if (flag == "--font")
            line.font = value("a font file");
        else if (flag == "--trace")
            line.trace = value("a file");
        else if (flag == "--record")
            line.record = value("a file");
        else if (flag == "--replay")
            line.replay = value("a record file");
        else if (flag == "--no-session-record")
            line.sessionRecord = false;
        else if (flag == "--autoplay")
            line.autoplay = true;
        else if (flag == "--review") {
            const std::string& answer = value("yes or no");
            if (answer != "yes" && answer != "no")
                throw std::invalid_argument("--review wants yes or no, got \"" + answer + "\"");
            line.reviewYes = answer == "yes";
        } else if (flag == "--taps-per-second")
            line.tapsPerSecond = TapRate(flag, value("a number of taps a second"));
        else if (flag == "--seed") {
            line.seed = Seed(flag, value("a whole number"));
            line.seeded = true;
        } else if (flag == "--until-ending")
            line.untilEnding = true;
        else if (flag == "--hold-to-strike")
            line.holdToStrike = true;
        else if (flag == "--large-text")
            line.largeText = true;
        else if (flag == "--unpaced")
            line.unpaced = true;
        else if (flag == "--fixed-step")
            line.fixedStep = true;
        else if (flag == "--scene-shots")
            line.sceneShots = value("a folder");
        else if (flag == "--ads")
            line.ads = ParseAdsAvailability(value("ready, none or fail"));
        else if (flag == "--lang") {
            const std::string& code = value("ja or en");
            if (!GameSettings::ParseLanguage(code))
                throw std::invalid_argument("--lang wants ja or en, got \"" + code + "\"");
            line.language = GameSettings::ParseLanguage(code);
        } else if (flag == "--window")
            WindowSize(flag, value("a size WIDTHxHEIGHT"), line.width, line.height);
        else if (flag == "--help" || flag == "-h")
            line.help = true;
        else
            throw std::invalid_argument("unknown option \"" + flag + "\"");
        if ((flag == "--data-dir" || flag == "--assets" || flag == "--scene" || flag == "--font" ||
             flag == "--trace" || flag == "--scene-shots" || flag == "--record" ||
             flag == "--replay") &&
            arguments[i].empty()) {
            throw std::invalid_argument(flag + " wants a value, got an empty one");
        }
    }
    if (!line.replay.empty()) {
        if (line.dataDir.empty()) {
            throw std::invalid_argument(
                "--replay wants --data-dir DIR: the recorded player's data is put there, never "
                "into the player's own folder");
        }
        if (!line.record.empty())
            throw std::invalid_argument("--replay and --record go one at a time");
    }
    return line;
}

}  // namespace rr
