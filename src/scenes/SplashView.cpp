#include "scenes/SplashView.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/tween/ObjectTweens.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void SplashView::Read(SceneFields& fields) {
    titleText = &fields.Ref<Text>("titleText");
    subTitleText = &fields.Ref<Text>("subTitleText");
}

RoutineHandle SplashView::Play(float duration) {
    return StartRoutine(Sequence(duration));
}

Routine SplashView::Sequence(float duration) {
    titleText->color = kClear;
    subTitleText->color = kClear;
    const float moveY = scene().screenSize().y * kRiseShareOfScreen;
    co_await Appear(*titleText, moveY, kAppearSeconds);
    co_await Appear(*subTitleText, moveY, kAppearSeconds);
    co_await Wait(duration);
    TweenColor(*titleText, kClear, kFadeOutSeconds);
    TweenColor(*subTitleText, kClear, kFadeOutSeconds);
    co_await NextFrame();
}

Routine SplashView::Appear(Text& text, float moveY, float duration) {
    Transform& t = text.transform();
    const Vec3 rest = t.position();
    t.SetPosition(Vec3{rest.x, rest.y - moveY, rest.z});
    TweenColor(text, kOpaqueWhite, duration);
    co_await TweenPosition(t, rest, duration);
}

}  // namespace rr
