/*
 * Records each request before calling its hook, so the record stands even if the hook is absent,
 * fails or never returns.
 */
#include "platform/services/LocalApplicationService.hpp"

namespace rr {

LocalApplicationService::LocalApplicationService(std::string platform,
                                                 std::string packageIdentifier, OpenUrlHook openUrl,
                                                 QuitHook quit)
    : platform_(std::move(platform)),
      packageIdentifier_(std::move(packageIdentifier)),
      openUrl_(std::move(openUrl)),
      quit_(std::move(quit)) {}

bool LocalApplicationService::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return openUrl_ ? openUrl_(url) : false;
}

void LocalApplicationService::Quit() {
    quitRequested_ = true;
    // Calling an empty std::function would throw std::bad_function_call, hence the test here and
    // in OpenUrl.
    if (quit_) {
        quit_();
    }
}

}  // namespace rr
