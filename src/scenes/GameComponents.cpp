#include "scenes/GameComponents.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scenefile/ComponentTypes.hpp"
#include "scenes/DevSceneManager.hpp"

namespace rr {

void RegisterGameComponents(Engine& engine) {
    ComponentTypes& types = engine.componentTypes();
    (void)types;
    // --- battle ---

    // --- panels ---

    // --- audio ---

    // --- developer scenes ---
    types.Add<DevSceneManager>("DevSceneManager");
    types.Add<DevStressDriver>("DevStressDriver");
}

}  // namespace rr
