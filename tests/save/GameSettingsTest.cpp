#include <gtest/gtest.h>

#include <string>

#include "save/GameSettings.hpp"
#include "save/SaveTestSupport.hpp"

namespace rr {
namespace {

using GameSettingsTest = test::ServicesTest;

TEST_F(GameSettingsTest, AFreshInstallHasTheDefaultsAndStoresNothing) {
    const GameSettings settings = GameSettings::Read();
    EXPECT_FALSE(settings.language);
    EXPECT_FALSE(settings.holdToStrike);
    EXPECT_FALSE(settings.largeText);
    EXPECT_FALSE(settings.reduceMotion);
    EXPECT_TRUE(settings.vibration);
    GameSettings::Write(settings);
    EXPECT_EQ(prefs.SaveCount(), 0);
    for (const char* key : {"Language", "HoldToStrike", "LargeText", "ReduceMotion", "Vibration"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
}

// Each setting on its own: written under its key in the store's words, read back after a
// restart, and the other keys left alone.
TEST_F(GameSettingsTest, EachSettingIsStoredUnderItsKeyAndSurvivesARestart) {
    const struct {
        const char* key;
        void (*change)(GameSettings&);
        const char* stored;
        bool (*holds)(const GameSettings&);
    } cases[] = {
        {"Language", [](GameSettings& s) { s.language = Language::English; }, "en",
         [](const GameSettings& s) { return s.language == Language::English; }},
        {"Language", [](GameSettings& s) { s.language = Language::Japanese; }, "ja",
         [](const GameSettings& s) { return s.language == Language::Japanese; }},
        {"HoldToStrike", [](GameSettings& s) { s.holdToStrike = true; }, "True",
         [](const GameSettings& s) { return s.holdToStrike; }},
        {"LargeText", [](GameSettings& s) { s.largeText = true; }, "True",
         [](const GameSettings& s) { return s.largeText; }},
        {"ReduceMotion", [](GameSettings& s) { s.reduceMotion = true; }, "True",
         [](const GameSettings& s) { return s.reduceMotion; }},
        {"Vibration", [](GameSettings& s) { s.vibration = false; }, "False",
         [](const GameSettings& s) { return !s.vibration; }},
    };
    for (const auto& c : cases) {
        const int saves = prefs.SaveCount();
        GameSettings settings = GameSettings::Read();
        c.change(settings);
        GameSettings::Write(settings);
        EXPECT_EQ(prefs.SaveCount(), saves + 1) << c.key << " is written to disk at once";
        EXPECT_EQ(prefs.GetString(c.key), c.stored) << c.key;
        prefs.Restart();
        EXPECT_TRUE(c.holds(GameSettings::Read())) << c.key << " " << c.stored;
        GameSettings::Write(GameSettings{});
    }
    // Putting everything back to the defaults leaves the sound switches as they were.
    EXPECT_FALSE(prefs.HasKey("Language"));
    EXPECT_FALSE(prefs.HasKey("KEY_BGM"));
    EXPECT_FALSE(prefs.HasKey("KEY_SE"));
    EXPECT_EQ(GameSettings::Read(), GameSettings{});
}

// Text the game never writes (a hand edit, a damaged file) counts as unset: the default.
TEST_F(GameSettingsTest, ABadStoredValueCountsAsTheDefault) {
    for (const char* bad : {"", "1", "yes", "EN", "english", "j a", "\xff"}) {
        for (const char* key :
             {"Language", "HoldToStrike", "LargeText", "ReduceMotion", "Vibration"})
            prefs.SetString(key, bad);
        EXPECT_EQ(GameSettings::Read(), GameSettings{}) << '"' << bad << '"';
    }
    // Booleans read as the sound switches do: any case, white space around.
    prefs.SetString("HoldToStrike", " true\n");
    prefs.SetString("Vibration", "FALSE");
    EXPECT_TRUE(GameSettings::Read().holdToStrike);
    EXPECT_FALSE(GameSettings::Read().vibration);
}

TEST_F(GameSettingsTest, LanguageCodesAreTheStoresAndTheFlagsWords) {
    EXPECT_STREQ(GameSettings::LanguageCode(Language::Japanese), "ja");
    EXPECT_STREQ(GameSettings::LanguageCode(Language::English), "en");
    EXPECT_EQ(GameSettings::ParseLanguage("ja"), Language::Japanese);
    EXPECT_EQ(GameSettings::ParseLanguage("en"), Language::English);
    EXPECT_FALSE(GameSettings::ParseLanguage("fr"));
    EXPECT_FALSE(GameSettings::ParseLanguage(""));
}

TEST(GameSettingsWithoutStoreTest, CurrentIsTheDefaultsWhereNoStoreIsInstalled) {
    EXPECT_EQ(GameSettings::Current(), GameSettings{});
}

}  // namespace
}  // namespace rr
