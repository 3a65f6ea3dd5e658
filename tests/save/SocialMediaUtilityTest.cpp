/*
 * Checks the store links by reading back the addresses that the application service was asked to
 * open, in the order of the calls.
 */
#include <gtest/gtest.h>

#include <climits>

#include "save/SaveTestSupport.hpp"
#include "save/SocialMediaUtility.hpp"

namespace rr {
namespace {

using SocialMediaUtilityTest = test::ServicesTest;

TEST_F(SocialMediaUtilityTest, StoreLinksPutTheIdentifierIntoTheUrl) {
    SocialMediaUtility::OpenGooglePlay("jp.example.rebirthroad");
    SocialMediaUtility::OpenAppStore("123456789");
    // Characters with a meaning in a URL are percent-encoded, so an identifier cannot add
    // parameters of its own; a space becomes %20, not a plus sign.
    SocialMediaUtility::OpenGooglePlay("a&b=c d");
    const std::vector<std::string> expected = {
        "market://details?id=jp.example.rebirthroad",
        "itms-apps://" + SocialMediaUtility::AppStoreHost() + "/app/id123456789?mt=8",
        "market://details?id=a%26b%3Dc%20d",
    };
    EXPECT_EQ(app.OpenedUrls(), expected);
}

}  // namespace
}  // namespace rr
