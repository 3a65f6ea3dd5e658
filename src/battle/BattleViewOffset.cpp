#include "battle/BattleViewOffset.hpp"

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"

namespace rr {

void BattleViewOffset::Apply() {
    if (const Camera* camera = gameObject().GetComponent<Camera>()) {
        transform().SetLocalPosition(
            Vec3{0.0f, -shareOfHalfHeight * camera->orthographicSize, 0.0f});
    }
}

}  // namespace rr
