#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

namespace rr {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    const CommandLine line = CommandLine::Parse({"--data-dir",
                                                 "/tmp/d",
                                                 "--scene",
                                                 "battle",
                                                 "--headless",
                                                 "--seconds",
                                                 "2.5",
                                                 "--screenshot",
                                                 "1",
                                                 "a.png",
                                                 "--screenshot",
                                                 "0.5",
                                                 "b.png",
                                                 "--stats",
                                                 "--font",
                                                 "f.ttf",
                                                 "--autoplay",
                                                 "--ads",
                                                 "fail",
                                                 "--unpaced",
                                                 "--assets",
                                                 "/opt/rr",
                                                 "--review",
                                                 "yes",
                                                 "--taps-per-second",
                                                 "3.5",
                                                 "--seed",
                                                 "18446744073709551615",
                                                 "--until-ending",
                                                 "--fixed-step",
                                                 "--scene-shots",
                                                 "/tmp/tour",
                                                 "--window",
                                                 "900x1200",
                                                 "--lang",
                                                 "en",
                                                 "--large-text"});
    EXPECT_EQ(line.dataDir, "/tmp/d");
    EXPECT_EQ(line.scene, "battle");
    EXPECT_TRUE(line.headless);
    EXPECT_FLOAT_EQ(line.seconds, 2.5f);
    ASSERT_EQ(line.screenshots.size(), 2u);
    EXPECT_FLOAT_EQ(line.screenshots[0].time, 1.0f);
    EXPECT_EQ(line.screenshots[0].file, "a.png");
    EXPECT_EQ(line.screenshots[1].file, "b.png");
    EXPECT_TRUE(line.stats);
    EXPECT_EQ(line.font, "f.ttf");
    EXPECT_TRUE(line.autoplay);
    EXPECT_TRUE(line.unpaced);
    EXPECT_EQ(line.ads, AdsAvailability::Fail);
    EXPECT_EQ(line.assets, "/opt/rr");
    EXPECT_TRUE(line.reviewYes);
    EXPECT_FLOAT_EQ(line.tapsPerSecond, 3.5f);
    EXPECT_TRUE(line.seeded);
    EXPECT_EQ(line.seed, 18446744073709551615ull);
    EXPECT_TRUE(line.untilEnding);
    EXPECT_TRUE(line.fixedStep);
    EXPECT_EQ(line.sceneShots, "/tmp/tour");
    EXPECT_EQ(line.width, 900);
    EXPECT_EQ(line.height, 1200);
    EXPECT_EQ(line.language, Language::English);
    EXPECT_TRUE(line.largeText);
    EXPECT_EQ(CommandLine::Parse({"--lang", "ja"}).language, Language::Japanese);

    const CommandLine defaults = CommandLine::Parse({});
    EXPECT_LT(defaults.seconds, 0.0f);
    EXPECT_EQ(defaults.ads, AdsAvailability::Ready);
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.unpaced);
    EXPECT_TRUE(defaults.assets.empty());
    EXPECT_FALSE(defaults.reviewYes);
    EXPECT_FLOAT_EQ(defaults.tapsPerSecond, 5.0f);
    EXPECT_FALSE(defaults.seeded);
    EXPECT_FALSE(defaults.untilEnding);
    EXPECT_FALSE(defaults.fixedStep);
    EXPECT_TRUE(defaults.sceneShots.empty());
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    EXPECT_FALSE(defaults.largeText);
    EXPECT_FALSE(defaults.language) << "unset: the stored setting's, else the system's";
}

TEST(CommandLine, RejectsBadInputNamingTheFlag) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seconds"}, "--seconds wants"},
        {{"--seconds", "soon"}, "--seconds wants a number"},
        {{"--seconds", "-1"}, "--seconds wants a number"},
        {{"--screenshot", "1"}, "--screenshot wants a file"},
        {{"--ads", "maybe"}, "--ads wants ready, none or fail"},
        {{"--scene", ""}, "--scene wants a value"},
        {{"--assets"}, "--assets wants a folder"},
        {{"--assets", ""}, "--assets wants a value"},
        {{"--scene-shots", ""}, "--scene-shots wants a value"},
        {{"--review", "maybe"}, "--review wants yes or no, got \"maybe\""},
        {{"--taps-per-second", "0"}, "--taps-per-second wants a number of taps a second"},
        {{"--taps-per-second", "31"}, "at most 30, got \"31\""},
        {{"--taps-per-second", "fast"}, "--taps-per-second wants"},
        {{"--seed", "-3"}, "--seed wants a whole number >= 0, got \"-3\""},
        {{"--seed", "1.5"}, "--seed wants a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed wants a whole number"},
        {{"--window", "540"}, "--window wants a size WIDTHxHEIGHT, each 100 to 8192 pixels, got \"540\""},
        {{"--window", "99x960"}, "--window wants a size"},
        {{"--window", "540x"}, "--window wants a size"},
        {{"--window", "540x960x2"}, "--window wants a size"},
        {{"--lang"}, "--lang wants ja or en"},
        {{"--lang", "fr"}, "--lang wants ja or en, got \"fr\""},
        {{"--lang", "EN"}, "--lang wants ja or en, got \"EN\""},
    };
    for (const auto& [arguments, expected] : cases) {
        try {
            CommandLine::Parse(arguments);
            ADD_FAILURE() << "accepted " << arguments[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rr
