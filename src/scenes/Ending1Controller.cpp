#include "scenes/Ending1Controller.hpp"

#include "panels/RiseIntoView.hpp"

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/CreditView.hpp"
#include "scenes/SplashView.hpp"

namespace rr {

namespace {}  // namespace

void Ending1Controller::Read(SceneFields& fields) {
    blackCover = &fields.Ref<Image>("blackCover");
    creditViewList = fields.Refs<CreditView>("creditViewList");
    splashView = &fields.Ref<SplashView>("splashView");
}

RoutineHandle Ending1Controller::StartEndingRoutine() {
    return StartRoutine(Credits());
}

Routine Ending1Controller::Credits() {
    blackCover->gameObject().SetActive(true);
    // The distance is worked out once for all labels: a screen 1920 units high gives 1920 *
    // 0.015625 = 30 units.
    const float moveY = scene().screenSize().y * kRiseShareOfScreen;
    co_await Wait(kBackgroundSeconds);
    for (CreditView* block : creditViewList) {
        co_await Wait(kBeforeBlockSeconds);
        co_await RiseIntoView(block->TitleText(), moveY, kAppearSeconds);
        co_await Wait(kBeforeNamesSeconds);
        for (Text* name : block->NameTextList())
            StartRoutine(RiseIntoView(*name, moveY, kAppearSeconds));
        // The names' rises run inside this hold, so with a 1 s rise they stand still for about 3
        // of its 4 s. A hold shorter than kAppearSeconds would start the fade while they still
        // move.
        co_await Wait(kHoldSeconds);
        co_await TweenAlpha(block->Group(), 0.0f, kFadeOutSeconds);
    }
    splashView->gameObject().SetActive(true);
    co_await splashView->Play(kTitleHoldSeconds);
}

}  // namespace rr
