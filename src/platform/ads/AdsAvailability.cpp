/*
 * Matches three exact, case-sensitive words and throws for any other text, including an empty one,
 * so a mistyped setting never turns into a default.
 */
#include "platform/ads/AdsAvailability.hpp"

#include <stdexcept>
#include <string>

namespace rr {

AdsAvailability ParseAdsAvailability(std::string_view text) {
    if (text == "ready") {
        return AdsAvailability::Ready;
    }
    if (text == "none") {
        return AdsAvailability::None;
    }
    if (text == "fail") {
        return AdsAvailability::Fail;
    }
    throw std::invalid_argument("--ads wants ready, none or fail, got \"" + std::string(text) +
                                "\"");
}

}  // namespace rr
