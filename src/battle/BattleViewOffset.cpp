#include "battle/BattleViewOffset.hpp"

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"

namespace rr {

void BattleViewOffset::Apply() {
    if (const Camera* camera = gameObject().GetComponent<Camera>()) {
        // A share of 0.4 at size 2.5 gives y = -1.
        transform().SetLocalPosition(
            Vec3{0.0f, -shareOfHalfHeight * camera->orthographicSize, 0.0f});
    }
}

void BattleViewOffset::Read(SceneFields& fields) {
    shareOfHalfHeight = fields.Float("shareOfHalfHeight");
}

}  // namespace rr
