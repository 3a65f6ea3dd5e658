/*
 * Runs the launch as one routine begun by Start: each step awaits the one before, so the decision
 * is taken only after the title and the pause.
 */
#include "scenes/SplashSceneManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "scenes/GameComponents.hpp"
#include "scenes/SplashView.hpp"

namespace rr {

void SplashSceneManager::Register(Engine& engine) {
    RegisterGameComponents(engine);
    engine.RegisterScene(kSceneName, SceneFile::Builder(kSceneName));
}

void SplashSceneManager::Read(SceneFields& fields) {
    splashView = &fields.Ref<SplashView>("splashView");
}

void SplashSceneManager::Start() {
    StartRoutine(Run());
}

Routine SplashSceneManager::Run() {
    co_await splashView->Play(kTitleHoldSeconds);
    co_await Wait(kAfterTitleSeconds);
    // Kept in the field before the load is requested, so Outcome() already holds the decision
    // then.
    outcome = LaunchDecision::Decide(newUserId);
    engine().LoadScene(outcome->nextScene);
}

}  // namespace rr
