#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/ApplicationService.hpp"

namespace rr {

// The application service of a desktop or test run. Opening a URL and quitting go to hooks that
// the backend supplies; without a hook, OpenUrl returns false and Quit only raises the flag.
// Every URL asked for is remembered, so tests can check it.
class LocalApplicationService final : public ApplicationService {
public:
    using OpenUrlHook = std::function<bool(const std::string& url)>;
    using QuitHook = std::function<void()>;

    LocalApplicationService(std::string platform, std::string packageIdentifier,
                            OpenUrlHook openUrl = {}, QuitHook quit = {});

    std::string Platform() const override { return platform_; }
    std::string PackageIdentifier() const override { return packageIdentifier_; }
    bool OpenUrl(const std::string& url) override;
    void Quit() override;

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    bool QuitRequested() const { return quitRequested_; }

private:
    std::string platform_;
    std::string packageIdentifier_;
    OpenUrlHook openUrl_;
    QuitHook quit_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

}  // namespace rr
