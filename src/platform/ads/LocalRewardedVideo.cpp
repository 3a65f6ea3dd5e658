/*
 * Decides whether a request plays a sponsor clip or fails, and tracks the one playing clip in
 * showing_. Show sets that pointer, and the view has it cleared through ClipEnded when it finishes
 * or is destroyed.
 */
#include "platform/ads/LocalRewardedVideo.hpp"

#include <stdexcept>
#include <utility>

#include "platform/ads/SponsorClipView.hpp"
#include "platform/engine/Engine.hpp"

namespace rr {

LocalRewardedVideo::LocalRewardedVideo(Engine& engine, AdsAvailability availability,
                                       float clipSeconds)
    : engine_(&engine), availability_(availability), clipSeconds_(clipSeconds) {}

LocalRewardedVideo::~LocalRewardedVideo() {
    // The clip belongs to the scene and may outlive this service, so its back pointer is cut here.
    if (showing_ != nullptr)
        showing_->owner_ = nullptr;
}

bool LocalRewardedVideo::IsReady() const {
    return availability_ != AdsAvailability::None && showing_ == nullptr;
}

void LocalRewardedVideo::Show(std::function<void(ShowResult)> onResult) {
    Scene* scene = engine_->currentScene();
    if (scene == nullptr)
        throw std::logic_error("LocalRewardedVideo: Show needs a loaded scene");
    // A show that cannot happen still answers, so the caller never waits forever; the clip
    // already showing keeps going.
    if (!IsReady() || availability_ == AdsAvailability::Fail) {
        // Passing no owner keeps the failing view from affecting showing_.
        SponsorClipView::OpenFailing(*scene, nullptr, std::move(onResult));
        return;
    }
    showing_ = &SponsorClipView::Open(*scene, this, clipSeconds_, std::move(onResult));
}

void LocalRewardedVideo::ClipEnded(const SponsorClipView& clip) {
    if (showing_ == &clip)
        showing_ = nullptr;
}

}  // namespace rr
