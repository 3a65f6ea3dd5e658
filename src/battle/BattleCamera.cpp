#include "battle/BattleCamera.hpp"

#include "battle/CameraSizeExtensions.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {

void BattleCamera::Change(CameraSize cameraSize) {
    const Vec3 position = CameraSizeExtensions::Position(cameraSize);
    const float size = CameraSizeExtensions::Size(cameraSize);
    transform().SetLocalPosition(position);
    gameObject().GetComponentInChildren<Camera>(true)->orthographicSize = size;
}

Tween BattleCamera::ChangeWithAnimation(CameraSize cameraSize, float duration) {
    const Vec3 position = CameraSizeExtensions::Position(cameraSize);
    const float size = CameraSizeExtensions::Size(cameraSize);
    // This tween's handle is dropped; it has the same duration as the size tween, which callers
    // can wait on.
    TweenPosition(transform(), position, duration);
    return TweenOrthographicSize(*gameObject().GetComponentInChildren<Camera>(true), size,
                                 duration);
}

}  // namespace rr
