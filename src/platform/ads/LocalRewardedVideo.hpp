#pragma once

// The rewarded video of the desktop and web builds: a short full-screen sponsor clip drawn over
// the current scene, with a countdown and a skip button, that takes every tap while it shows.
// How it behaves is a setting (AdsAvailability), so every path of the video offer can be played:
//   Ready: the clip plays and ends Finished after its length, or Skipped when skipped;
//   None:  initialised but never ready;
//   Fail:  ready, but every show ends Failed on the next frame, without a clip.
// Results arrive on the frame thread, on a later frame than Show. The clip belongs to the scene
// it was shown in: if that scene is unloaded first, the clip and its callback go with it.

#include <functional>

#include "platform/ads/AdsAvailability.hpp"
#include "platform/ads/RewardedVideo.hpp"

namespace rr {

class Engine;
class SponsorClipView;

class LocalRewardedVideo final : public RewardedVideo {
public:
    static constexpr float DefaultClipSeconds = 5.0f;

    // `engine` must outlive this service; the clip appears in its current scene.
    LocalRewardedVideo(Engine& engine, AdsAvailability availability,
                       float clipSeconds = DefaultClipSeconds);
    ~LocalRewardedVideo() override;
    LocalRewardedVideo(const LocalRewardedVideo&) = delete;
    LocalRewardedVideo& operator=(const LocalRewardedVideo&) = delete;

    bool IsInitialized() const override { return true; }
    // False with None, and while a clip is showing.
    bool IsReady() const override;
    // Throws std::logic_error when no scene is loaded.
    void Show(std::function<void(ShowResult)> onResult) override;

    AdsAvailability availability() const { return availability_; }
    bool IsShowing() const { return showing_ != nullptr; }

private:
    friend class SponsorClipView;
    void ClipEnded(const SponsorClipView& clip);

    Engine* engine_;
    AdsAvailability availability_;
    float clipSeconds_;
    SponsorClipView* showing_ = nullptr;
};

}  // namespace rr
