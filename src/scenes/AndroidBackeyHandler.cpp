/*
 * Checks the back key once per frame from the instance that Awake leaves running in the persistent
 * scene.
 */
#include "scenes/AndroidBackeyHandler.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/ApplicationService.hpp"
#include "platform/services/GameServices.hpp"

namespace rr {

void AndroidBackeyHandler::Awake() {
    Scene& kept = engine().persistentScene();
    // The handler added below gets an Awake of its own; this return keeps it enabled and stops it
    // from adding a further one.
    if (&scene() == &kept)
        return;
    if (kept.FindObjectOfType<AndroidBackeyHandler>() == nullptr)
        kept.CreateObject(gameObject().name()).AddComponent<AndroidBackeyHandler>();
    SetEnabled(false);
}

void AndroidBackeyHandler::Update(float dt) {
    (void)dt;
    // The back key arrives as Escape (see the SDL backend's key map).
    if (input().GetKey(Key::Escape) && GameServices::Application().Platform() == kAndroid)
        GameServices::Application().Quit();
}

}  // namespace rr
