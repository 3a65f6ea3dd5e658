#include "platform/ads/SponsorClipView.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/Translation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

// The seconds the countdown shows: any part of a second still counts as one.
int WholeSecondsLeft(float secondsLeft) {
    // Rounds up, so 4.2 shows as 5 and 0.1 as 1; zero or less shows 0.
    return secondsLeft > 0.0f ? static_cast<int>(std::ceil(secondsLeft)) : 0;
}

}  // namespace

SponsorClipView& SponsorClipView::Open(Scene& scene, LocalRewardedVideo* owner, float clipSeconds,
                                       std::function<void(ShowResult)> onResult) {
    GameObject& root = SceneFile::Instantiate(scene, "SponsorClip", nullptr);
    root.GetComponent<Canvas>()->sortingOrder = SortingOrder;

    SponsorClipView& view = root.AddComponent<SponsorClipView>();
    view.owner_ = owner;
    view.onResult_ = std::move(onResult);
    view.clipSeconds_ = clipSeconds;
    view.close_ = &root.Get<Button>("Layer/CloseButton");
    view.confirm_ = &root.GetRelative("Layer/Confirm");
    view.forfeit_ = &root.Get<Button>("Layer/Confirm/ForfeitButton");
    view.resume_ = &root.Get<Button>("Layer/Confirm/ResumeButton");
    view.countdown_ = &root.Get<Text>("Layer/Card/Countdown");
    view.figure_ = &root.Get<Image>("Layer/Card/Figure");
    view.figureRect_ = view.figure_->gameObject().transform().rectTransform();
    view.figureRest_ = view.figureRect_->anchoredPosition;
    view.progress_ = &root.Get<Image>("Layer/Card/ProgressFill");
    view.figureFrames_[0] = PictureNames::Intern("Sprites/Goddess#0");
    view.figureFrames_[1] = PictureNames::Intern("Sprites/Goddess#1");
    view.close_->gameObject().SetActive(false);
    view.confirm_->SetActive(false);
    view.Animate();
    SponsorClipView* self = &view;
    AddTo(view.close_->onClick.AddListener([self] { self->Ask(true); }), view);
    AddTo(view.resume_->onClick.AddListener([self] { self->Ask(false); }), view);
    AddTo(view.forfeit_->onClick.AddListener([self] { self->Finish(ShowResult::Skipped); }), view);
    return view;
}

// Creates a plain object with no widgets, so the widget pointers stay null. Update must therefore
// take the failing branch before it reaches Animate.
SponsorClipView& SponsorClipView::OpenFailing(Scene& scene, LocalRewardedVideo* owner,
                                              std::function<void(ShowResult)> onResult) {
    SponsorClipView& view =
        scene.CreateObject("SponsorClipFailure").AddComponent<SponsorClipView>();
    view.owner_ = owner;
    view.onResult_ = std::move(onResult);
    view.failing_ = true;
    return view;
}

std::string SponsorClipView::CountdownText(float secondsLeft) {
    // Translated as a whole, so a language may put the number where its grammar wants it.
    std::string text(Translation::Text("あと{0}秒"));
    const std::size_t hole = text.find("{0}");
    if (hole != std::string::npos)
        text.replace(hole, 3, std::to_string(WholeSecondsLeft(secondsLeft)));
    return text;
}

void SponsorClipView::Update(float) {
    if (finished_)
        return;
    if (failing_) {
        Finish(ShowResult::Failed);
        return;
    }
    if (asking_)
        return;
    // Whole ticks, so a clip of n seconds ends on the frame a wait of n seconds would.
    elapsedTicks_ += scene().engine().deltaTicks();
    elapsed_ = static_cast<float>(FrameClock::ToSeconds(elapsedTicks_));
    if (elapsedTicks_ >= FrameClock::ToTicks(static_cast<double>(clipSeconds_))) {
        Finish(ShowResult::Finished);
        return;
    }
    Animate();
}

void SponsorClipView::Animate() {
    const float left = clipSeconds_ - elapsed_;
    const int seconds = WholeSecondsLeft(left);
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->text = CountdownText(left);
    }
    progress_->fillAmount = clipSeconds_ > 0.0f ? elapsed_ / clipSeconds_ : 1.0f;
    // The goddess blinks twice a second and floats gently.
    figure_->picture = figureFrames_[static_cast<int>(elapsed_ * 2.0f) % 2];
    figureRect_->anchoredPosition =
        Vec2{figureRest_.x, figureRest_.y + 24.0f * std::sin(elapsed_ * 3.14159265f)};
    const bool closable = elapsed_ >= CloseDelaySeconds && !asking_;
    if (close_->gameObject().activeSelf() != closable)
        close_->gameObject().SetActive(closable);
}

void SponsorClipView::Ask(bool asking) {
    if (finished_)
        return;
    asking_ = asking;
    confirm_->SetActive(asking);
    Animate();
}

// A skip and the end of the clip can both arrive here; the first wins and later calls do nothing.
void SponsorClipView::Finish(ShowResult result) {
    if (finished_)
        return;
    finished_ = true;
    if (owner_ != nullptr) {
        // The owner is released before the callback runs, so a callback that asks for another
        // video finds this clip no longer showing.
        owner_->ClipEnded(*this);
        // Cleared so that OnDestroy does not report the end a second time.
        owner_ = nullptr;
    }
    gameObject().scene().Destroy(gameObject());
    // Moved out first: the callback may show the next video or unload the scene.
    std::function<void(ShowResult)> onResult = std::move(onResult_);
    onResult_ = nullptr;
    // An empty callback is allowed; calling an empty std::function would throw.
    if (onResult)
        onResult(result);
}

void SponsorClipView::OnDestroy() {
    // Gone with its scene before it ended: the callback's owner goes too, so it is dropped.
    if (owner_ != nullptr)
        owner_->ClipEnded(*this);
    owner_ = nullptr;
    onResult_ = nullptr;
}

}  // namespace rr
