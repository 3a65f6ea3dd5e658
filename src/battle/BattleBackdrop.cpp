#include "battle/BattleBackdrop.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"

namespace rr {

void BattleBackdrop::Apply() {
    if (!camera || referenceSize <= 0.0f)
        return;
    const float s = camera->orthographicSize / referenceSize;
    transform().SetLocalScale(Vec3{s, s, 1.0f});
}

void BattleBackdrop::Read(SceneFields& fields) {
    camera = &fields.Ref<Camera>("camera");
    referenceSize = fields.Float("referenceSize");
}

}  // namespace rr
