#pragma once

#include <string>

namespace rr {

// Opens the game's page in the platform's store and remembers that a review was asked for.
class SocialMediaUtility {
public:
    // Opens "market://details?id={packageName}".
    static void OpenGooglePlay(const std::string& packageName);
    // Opens "itms-apps://{AppStoreHost()}/app/id{bundleIdentifier}?mt=8".
    static void OpenAppStore(const std::string& bundleIdentifier);
    // Where this build has no store (the desktop, the web): the game's own page, `url`.
    static void OpenOwnPage(const std::string& url);
    // Whether "HasReviewed" holds true (false when absent).
    static bool IsReviewed();
    // Stores "True" under "HasReviewed" and has the store write to disk.
    static void SetReviewed();

    // The host of the iOS store's URLs.
    static const std::string& AppStoreHost();

    static constexpr const char* HasReviewedKey = "HasReviewed";

    // `text` with every character outside letters, digits and "-._~" percent-encoded, so that
    // an identifier cannot change the URL it is put in.
    static std::string EscapeUrlPart(const std::string& text);
};

}  // namespace rr
