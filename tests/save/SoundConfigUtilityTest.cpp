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
    EXPECT_EQ(prefs.SaveCount(), 0);
}

TEST_F(SoundConfigUtilityTest, SwitchesAreWrittenCapitalisedAndSurviveARestart) {
    SoundConfigUtility::SetEnableSe(false);
    EXPECT_EQ(prefs.GetString("KEY_SE"), "False");
    SoundConfigUtility::SetEnableBgm(true);
    EXPECT_EQ(prefs.GetString("KEY_BGM"), "True");
    SocialMediaUtility::SetReviewed();
    EXPECT_EQ(prefs.GetString("HasReviewed"), "True");
    EXPECT_EQ(prefs.SaveCount(), 3);
    prefs.Restart();
    EXPECT_FALSE(SoundConfigUtility::IsEnableSe());
    EXPECT_TRUE(SoundConfigUtility::IsEnableBgm());
    EXPECT_TRUE(SocialMediaUtility::IsReviewed());
}

TEST_F(SoundConfigUtilityTest, BooleansReadIgnoringCaseAndWhiteSpaceAndOtherTextIsAnError) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {
        {"true", true}, {"TRUE", true}, {" True\n", true}, {"false", false}, {"\tFaLsE ", false}};
    for (const auto& c : cases) {
        prefs.SetString("KEY_BGM", c.text);
        EXPECT_EQ(SoundConfigUtility::IsEnableBgm(), c.value) << c.text;
    }
    for (const char* bad : {"", "1", "yes", "tru e"}) {
        prefs.SetString("KEY_SE", bad);
        EXPECT_THROW(SoundConfigUtility::IsEnableSe(), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace rr
