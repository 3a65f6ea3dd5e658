#include "platform/ads/SponsorClipView.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

namespace {

constexpr float kFigureSize = 420.0f;
constexpr float kFigureY = 60.0f;

// The seconds the countdown shows: any part of a second still counts as one.
int WholeSecondsLeft(float secondsLeft) {
    return secondsLeft > 0.0f ? static_cast<int>(std::ceil(secondsLeft)) : 0;
}

// A widget of a fixed size, centred on `at` (reference pixels from the parent's centre).
GameObject& Place(Scene& scene, GameObject& parent, const char* name, Vec2 at, Vec2 size) {
    GameObject& object = scene.CreateWidget(name, &parent);
    RectTransform* rect = object.transform().rectTransform();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return object;
}

Image& Picture(Scene& scene, GameObject& parent, const char* name, Vec2 at, Vec2 size,
               const char* picture, Color color = Color{}) {
    Image& image = Place(scene, parent, name, at, size).AddComponent<Image>();
    if (picture != nullptr)
        image.SetPicture(picture);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

Text& Label(Scene& scene, GameObject& parent, const char* name, Vec2 at, Vec2 size,
            std::string text, float fontSize, Color color = Color{}) {
    Text& label = Place(scene, parent, name, at, size).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

}  // namespace

SponsorClipView& SponsorClipView::Open(Scene& scene, LocalRewardedVideo* owner, float clipSeconds,
                                       std::function<void(ShowResult)> onResult) {
    GameObject& root = scene.CreateWidget("SponsorClip");
    root.AddComponent<Canvas>().sortingOrder = SortingOrder;

    // Takes every tap on the screen, so nothing of the game behind can be pressed.
    GameObject& layer = scene.CreateWidget("Layer", &root);
    layer.transform().rectTransform()->StretchToParent();
    layer.AddComponent<WidgetGroup>();
    layer.AddComponent<Image>().color = Color{0.02f, 0.02f, 0.06f, 0.94f};

    GameObject& card = Place(scene, layer, "Card", {0.0f, 80.0f}, {880.0f, 1120.0f});
    card.AddComponent<Image>().SetPicture("Sprites/UI/Panel");
    card.GetComponent<Image>()->raycastTarget = false;
    Label(scene, card, "Title", {0.0f, 450.0f}, {800.0f, 110.0f}, "スポンサー動画", 64.0f,
          Color{1.0f, 0.8f, 0.46f, 1.0f});
    Image& figure = Picture(scene, card, "Figure", {0.0f, kFigureY}, {kFigureSize, kFigureSize},
                            "Sprites/Goddess#0");
    Label(scene, card, "Message", {0.0f, -250.0f}, {850.0f, 120.0f},
          "女神の加護で、もう一度立ち上がろう！", 46.0f, Color{0.88f, 0.91f, 0.94f, 1.0f});
    Picture(scene, card, "ProgressBack", {0.0f, -370.0f}, {720.0f, 36.0f}, "Sprites/UI/Slider#0");
    Image& progress = Picture(scene, card, "ProgressFill", {0.0f, -370.0f}, {720.0f, 36.0f},
                              "Sprites/UI/Slider#1");
    progress.fillAmount = 0.0f;
    Text& countdown = Label(scene, card, "Countdown", {0.0f, -460.0f}, {800.0f, 90.0f}, "", 56.0f);

    GameObject& skipObject = Place(scene, layer, "SkipButton", {300.0f, -770.0f}, {400.0f, 160.0f});
    skipObject.AddComponent<Image>().SetPicture("Sprites/UI/Button#0");
    Button& skip = skipObject.AddComponent<Button>();
    Label(scene, skipObject, "SkipLabel", {0.0f, 0.0f}, {400.0f, 160.0f}, "<b>スキップ ▶</b>",
          60.0f, Color{0.1f, 0.11f, 0.17f, 1.0f});

    SponsorClipView& view = root.AddComponent<SponsorClipView>();
    view.owner_ = owner;
    view.onResult_ = std::move(onResult);
    view.clipSeconds_ = clipSeconds;
    view.skip_ = &skip;
    view.countdown_ = &countdown;
    view.figure_ = &figure;
    view.figureRect_ = figure.gameObject().transform().rectTransform();
    view.progress_ = &progress;
    view.figureFrames_[0] = PictureNames::Intern("Sprites/Goddess#0");
    view.figureFrames_[1] = PictureNames::Intern("Sprites/Goddess#1");
    view.Animate();
    SponsorClipView* self = &view;
    skip.onClick.AddListener([self] { self->Finish(ShowResult::Skipped); });
    return view;
}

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
    return "あと" + std::to_string(WholeSecondsLeft(secondsLeft)) + "秒";
}

void SponsorClipView::Update(float) {
    if (finished_)
        return;
    if (failing_) {
        Finish(ShowResult::Failed);
        return;
    }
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
    figureRect_->anchoredPosition = Vec2{0.0f, kFigureY + 24.0f * std::sin(elapsed_ * 3.14159265f)};
}

void SponsorClipView::Finish(ShowResult result) {
    if (finished_)
        return;
    finished_ = true;
    if (owner_ != nullptr) {
        owner_->ClipEnded(*this);
        owner_ = nullptr;
    }
    gameObject().scene().Destroy(gameObject());
    // Moved out first: the callback may show the next video or unload the scene.
    std::function<void(ShowResult)> onResult = std::move(onResult_);
    onResult_ = nullptr;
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
