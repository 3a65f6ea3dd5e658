/*
 * Checks how the sound switches and the review flag are kept as text in the preference store. The
 * tests write through the setters or put raw text under the keys, then read through the getters,
 * which fall back to a default when the text is missing or unusable.
 */
#include <gtest/gtest.h>

#include <climits>

#include "save/SaveTestSupport.hpp"
#include "save/SocialMediaUtility.hpp"
#include "save/SoundConfigUtility.hpp"

namespace rr {
namespace {

using SoundConfigUtilityTest = test::ServicesTest;

TEST_F(SoundConfigUtilityTest, AFreshInstallHasSoundOnAndNoReview) {
    EXPECT_TRUE(SoundConfigUtility::IsEnableBgm());
    EXPECT_TRUE(SoundConfigUtility::IsEnableSe());
    EXPECT_FALSE(SocialMediaUtility::IsReviewed());
    // Reading a default does not write it back, so an untouched setting leaves no trace in the
    // store.
    EXPECT_EQ(prefs.SaveCount(), 0);
}

TEST_F(SoundConfigUtilityTest, SwitchesAreWrittenCapitalisedAndSurviveARestart) {
    SoundConfigUtility::SetEnableSe(false);
    EXPECT_EQ(prefs.GetString("KEY_SE"), "False");
    SoundConfigUtility::SetEnableBgm(true);
    EXPECT_EQ(prefs.GetString("KEY_BGM"), "True");
    SocialMediaUtility::SetReviewed();
    EXPECT_EQ(prefs.GetString("HasReviewed"), "True");
    // Each of the three setters saves at once, which is why the values survive the restart below
    // without a further call.
    EXPECT_EQ(prefs.SaveCount(), 3);
    prefs.Restart();
    EXPECT_FALSE(SoundConfigUtility::IsEnableSe());
    EXPECT_TRUE(SoundConfigUtility::IsEnableBgm());
    EXPECT_TRUE(SocialMediaUtility::IsReviewed());
}

TEST_F(SoundConfigUtilityTest, BooleansReadIgnoringCaseAndWhiteSpace) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {
        {"true", true}, {"TRUE", true}, {" True\n", true}, {"false", false}, {"\tFaLsE ", false}};
    for (const auto& c : cases) {
        prefs.SetString("KEY_BGM", c.text);
        EXPECT_EQ(SoundConfigUtility::IsEnableBgm(), c.value) << c.text;
    }
}

// A setting never stops the game: text that is no boolean (a hand edit, a damaged file) reads as
// the default, and the next change stores a proper value over it.
TEST_F(SoundConfigUtilityTest, OtherTextReadsAsTheDefaultUntilTheNextChange) {
    // White space is trimmed only at the ends, so "tru e" is no boolean, and neither are numbers
    // or other words. The defaults differ: sound reads as on, the review as not done.
    for (const char* bad : {"", "1", "yes", "tru e", "\xff"}) {
        prefs.SetString("KEY_BGM", bad);
        prefs.SetString("KEY_SE", bad);
        prefs.SetString("HasReviewed", bad);
        EXPECT_TRUE(SoundConfigUtility::IsEnableBgm()) << bad;
        EXPECT_TRUE(SoundConfigUtility::IsEnableSe()) << bad;
        EXPECT_FALSE(SocialMediaUtility::IsReviewed()) << bad;
    }
    // Only the music key gets a proper value. The effects key still holds the bad text and goes on
    // reading as on.
    SoundConfigUtility::SetEnableBgm(false);
    EXPECT_EQ(prefs.GetString("KEY_BGM"), "False");
    EXPECT_FALSE(SoundConfigUtility::IsEnableBgm());
    EXPECT_TRUE(SoundConfigUtility::IsEnableSe());
}

}  // namespace
}  // namespace rr
