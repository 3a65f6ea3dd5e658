#include "scenes/GameComponents.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scenefile/ComponentTypes.hpp"

namespace rr {

void RegisterGameComponents(Engine& engine) {
    ComponentTypes& types = engine.componentTypes();
    (void)types;
    // --- battle ---

    // --- panels ---

    // --- audio ---

    // --- developer scenes ---
}

}  // namespace rr
