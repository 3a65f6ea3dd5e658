#pragma once

// The far scenery behind the battle (sky, mountains, hills). It sits on a child of the battle's
// camera and is laid out for the camera's reference size; while the camera zooms between the
// framings of CameraSize it is scaled along, so it stays fixed on the screen like a painted
// background far behind the road.

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Camera;

class BattleBackdrop : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene: the camera it hangs under, and the orthographic size its children are
    // laid out for.
    Camera* camera = nullptr;
    float referenceSize = 2.5f;

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    void Apply();
};

}  // namespace rr
