#include "save/SocialMediaUtility.hpp"

#include "platform/services/ApplicationService.hpp"
#include "platform/services/GameServices.hpp"
#include "save/PreferenceBool.hpp"

namespace rr {

namespace {

const std::string& Host() {
    static const std::string host = "itunes.apple.com";
    return host;
}

}  // namespace

std::string SocialMediaUtility::EscapeUrlPart(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes above 127 are negative and would give a negative index into
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            // Works byte by byte: '/' (0x2F) becomes %2F, and a two-byte UTF-8 character becomes
            // two such groups.
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

void SocialMediaUtility::OpenGooglePlay(const std::string& packageName) {
    GameServices::Application().OpenUrl("market://details?id=" + EscapeUrlPart(packageName));
}

void SocialMediaUtility::OpenAppStore(const std::string& bundleIdentifier) {
    GameServices::Application().OpenUrl("itms-apps://" + Host() + "/app/id" +
                                        EscapeUrlPart(bundleIdentifier) + "?mt=8");
}

void SocialMediaUtility::OpenOwnPage(const std::string& url) {
    GameServices::Application().OpenUrl(url);
}

bool SocialMediaUtility::IsReviewed() {
    return PreferenceBool::Read(HasReviewedKey, false);
}

void SocialMediaUtility::SetReviewed() {
    PreferenceBool::Write(HasReviewedKey, true);
}

const std::string& SocialMediaUtility::AppStoreHost() {
    return Host();
}

}  // namespace rr
