#pragma once

// The overlay LocalRewardedVideo shows: a dark full-screen layer above every canvas, a sponsor
// card with a small animation and a countdown ("あと5秒"), and a skip button ("スキップ"). It
// reports its result once, from its Update or the skip button's click, then removes itself.
// A view made to fail shows nothing and reports Failed on its first Update.

#include <functional>
#include <string>

#include "platform/ads/RewardedVideo.hpp"
#include "platform/engine/FrameClock.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Button;
class Image;
class LocalRewardedVideo;
class RectTransform;
class Scene;
class Text;

class SponsorClipView : public Component {
public:
    static constexpr int SortingOrder = 32000;

    // Builds the overlay at the top level of `scene`.
    static SponsorClipView& Open(Scene& scene, LocalRewardedVideo* owner, float clipSeconds,
                                 std::function<void(ShowResult)> onResult);
    // An invisible view that reports Failed on the next frame.
    static SponsorClipView& OpenFailing(Scene& scene, LocalRewardedVideo* owner,
                                        std::function<void(ShowResult)> onResult);

    // The countdown text for `secondsLeft` ("あと3秒" for anything above 2 up to 3).
    static std::string CountdownText(float secondsLeft);

    Button* skipButton() const { return skip_; }
    Text* countdownText() const { return countdown_; }

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    friend class LocalRewardedVideo;
    void Finish(ShowResult result);
    void Animate();

    LocalRewardedVideo* owner_ = nullptr;
    std::function<void(ShowResult)> onResult_;
    float clipSeconds_ = 0.0f;
    float elapsed_ = 0.0f;
    Ticks elapsedTicks_ = 0;  // the clip's time on the frame clock; elapsed_ is derived from it
    bool failing_ = false;
    bool finished_ = false;
    Button* skip_ = nullptr;
    Text* countdown_ = nullptr;
    Image* figure_ = nullptr;
    Image* progress_ = nullptr;
    RectTransform* figureRect_ = nullptr;
    PictureId figureFrames_[2];
    int shownSeconds_ = -1;
};

}  // namespace rr
