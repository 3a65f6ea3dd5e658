/*
 * Registers the game's components and then five developer scenes, each under the same name that
 * its scene file builder is given.
 */
#include "scenes/DebugScenes.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "scenes/GameComponents.hpp"

namespace rr {

void DebugScenes::Register(Engine& engine) {
    RegisterGameComponents(engine);
    for (const char* name :
         {"debug_battle", "debug_battle_ad", "ad_example", "list_example", "debug_intro"})
        engine.RegisterScene(name, SceneFile::Builder(name));
}

}  // namespace rr
