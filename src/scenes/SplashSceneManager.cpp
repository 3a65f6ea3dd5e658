#include "scenes/SplashSceneManager.hpp"

#include "panels/BlackCover.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "scenes/SplashView.hpp"

namespace rr {

void SplashSceneManager::Read(SceneFields& fields) {
    splashView = &fields.Ref<SplashView>("splashView");
    cover = fields.RefOr<BlackCover>("cover");
}

void SplashSceneManager::Start() {
    StartRoutine(Run());
}

Routine SplashSceneManager::Run() {
    co_await splashView->Play(kTitleHoldSeconds);
    if (cover) {
        cover->SetClear();
        co_await Wait(kSceneryFadeDelaySeconds);
        cover->BlackAnimation(kAfterTitleSeconds - kSceneryFadeDelaySeconds);
        co_await Wait(kAfterTitleSeconds - kSceneryFadeDelaySeconds);
    } else {
        co_await Wait(kAfterTitleSeconds);
    }
    outcome = LaunchDecision::Decide(newUserId);
    engine().LoadScene(outcome->nextScene);
}

}  // namespace rr
