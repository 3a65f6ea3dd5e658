/*
 * Builds the sound prefab into a scene and returns references to its two managers, looked up there
 * by object name.
 */
#include "audio/SoundObjects.hpp"

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFile.hpp"

namespace rr {

SoundObjects::Managers SoundObjects::Add(Scene& scene) {
    SceneFile::Build(scene, "Prefabs/Sound");
    return Managers{scene.Get<BgmManager>("BgmManager"), scene.Get<SeManager>("SeManager")};
}

}  // namespace rr
