/*
 * Checks that the text of the ads setting maps to its three values, and that other text is refused
 * with an error naming the option and the value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ads/AdsAvailability.hpp"

namespace rr {
namespace {

TEST(AdsAvailability, ParsesTheThreeSettingsAndNamesABadValue) {
    EXPECT_EQ(ParseAdsAvailability("ready"), AdsAvailability::Ready);
    EXPECT_EQ(ParseAdsAvailability("none"), AdsAvailability::None);
    EXPECT_EQ(ParseAdsAvailability("fail"), AdsAvailability::Fail);
    // Matching is exact: a capital letter or a trailing space is enough to be refused.
    for (const char* bad : {"", "Ready", "ready ", "yes"}) {
        try {
            ParseAdsAvailability(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("--ads"), std::string::npos) << message;
            // The quotes make a stray space at the end of the value visible in the message.
            EXPECT_NE(message.find(std::string("\"") + bad + "\""), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace rr
