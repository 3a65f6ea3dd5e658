#include "platform/ads/RewardedVideo.hpp"

#include <stdexcept>

namespace rr {

namespace {
RewardedVideo* gService = nullptr;
}  // namespace

RewardedVideo& RewardedVideo::Service() {
    if (gService == nullptr) {
        throw std::logic_error("RewardedVideo: no rewarded video service installed");
    }
    return *gService;
}

void RewardedVideo::SetService(RewardedVideo* service) {
    gService = service;
}

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            return "Failed";
    }
    return "Failed";
}

}  // namespace rr
