#include "scenes/SplashView.hpp"

#include "panels/RiseIntoView.hpp"

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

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
    // Taken from the screen as the sequence starts: 1920 high gives 1920 * 0.0625 = 120.
    const float moveY = scene().screenSize().y * kRiseShareOfScreen;
    co_await RiseIntoView(*titleText, moveY, kAppearSeconds);
    co_await RiseIntoView(*subTitleText, moveY, kAppearSeconds);
    co_await Wait(duration);
    // Neither fade is awaited, so both labels fade together; awaiting the first would hold back
    // the second by 0.5 s.
    TweenColor(*titleText, kClear, kFadeOutSeconds);
    TweenColor(*subTitleText, kClear, kFadeOutSeconds);
    co_await NextFrame();
}

}  // namespace rr
