#pragma once

// The overlay LocalRewardedVideo shows, built from the prefab Prefabs/SponsorClip: a dark
// full-screen layer above every canvas, a sponsor card with a small animation and a countdown
// ("あと5秒"), and, once the clip has run CloseDelaySeconds, a small close mark in the top
// corner, far from where the story's skip button sat. A close does not end the clip at once:
// the clip pauses and asks whether the player gives up the revival ("復活をあきらめますか？");
// only "あきらめる" ends it Skipped, "動画にもどる" plays on from where it stopped. So a player
// who keeps tapping to hurry the story cannot lose the revival by a stray tap.
// The view reports its result once, from its Update or the forfeit button's click, then
// removes itself. A view made to fail shows nothing and reports Failed on its first Update.

#include <functional>
#include <string>

#include "platform/ads/RewardedVideo.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/engine/FrameClock.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Button;
class GameObject;
class Image;
class LocalRewardedVideo;
class RectTransform;
class Scene;
class Text;

class SponsorClipView : public Component {
public:
    static constexpr int SortingOrder = 32000;
    // How long the clip plays before it can be closed at all.
    static constexpr float CloseDelaySeconds = 3.0f;

    // Builds the overlay at the top level of `scene`.
    static SponsorClipView& Open(Scene& scene, LocalRewardedVideo* owner, float clipSeconds,
                                 std::function<void(ShowResult)> onResult);
    // An invisible view that reports Failed on the next frame.
    static SponsorClipView& OpenFailing(Scene& scene, LocalRewardedVideo* owner,
                                        std::function<void(ShowResult)> onResult);

    // The countdown text for `secondsLeft` ("あと3秒" for anything above 2 up to 3).
    static std::string CountdownText(float secondsLeft);

    // The close mark: hidden (inactive) until the clip has run CloseDelaySeconds, and while
    // the question is up.
    Button* closeButton() const { return close_; }
    // The question after a close, and its two answers.
    GameObject* confirmation() const { return confirm_; }
    Button* forfeitButton() const { return forfeit_; }
    Button* resumeButton() const { return resume_; }
    Text* countdownText() const { return countdown_; }
    // The seconds of the clip played; it stands still while the question is up.
    float played() const { return elapsed_; }

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    friend class LocalRewardedVideo;
    void Finish(ShowResult result);
    void Animate();
    void Ask(bool asking);

    LocalRewardedVideo* owner_ = nullptr;
    std::function<void(ShowResult)> onResult_;
    float clipSeconds_ = 0.0f;
    float elapsed_ = 0.0f;
    Ticks elapsedTicks_ = 0;  // the clip's time on the frame clock; elapsed_ is derived from it
    bool failing_ = false;
    bool finished_ = false;
    bool asking_ = false;
    Button* close_ = nullptr;
    GameObject* confirm_ = nullptr;
    Button* forfeit_ = nullptr;
    Button* resume_ = nullptr;
    Text* countdown_ = nullptr;
    Image* figure_ = nullptr;
    Image* progress_ = nullptr;
    RectTransform* figureRect_ = nullptr;
    Vec2 figureRest_;
    PictureId figureFrames_[2];
    int shownSeconds_ = -1;
};

}  // namespace rr
