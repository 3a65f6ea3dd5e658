#pragma once

// Frames the battle for the current enemy's CameraSize. Sits on the scene's camera, or on the
// rig that carries it (the camera may be the object's child, as with a BattleViewOffset).

#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"
#include "records/CameraSize.hpp"

namespace rr {

class BattleCamera : public Component {
public:
    // At once: the local position and the orthographic size of the framing.
    void Change(CameraSize cameraSize);
    // Tweens the world position and the size over `duration` (default ease); returns the size
    // tween.
    Tween ChangeWithAnimation(CameraSize cameraSize, float duration);
};

}  // namespace rr
