#pragma once

// Keeps the battle in the part of a portrait screen that the panels leave free. The camera sees
// the whole screen, but the framings of CameraSize are meant for the battle view alone: on a
// camera below the BattleCamera's rig, this shifts the camera down by `shareOfHalfHeight` times
// its orthographic size, so that the rig's point shows that far above the screen's centre.

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Camera;

class BattleViewOffset : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene: how far above the screen's centre the battle view's centre lies, as a
    // share of half the screen height.
    float shareOfHalfHeight = 0.0f;

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    void Apply();
};

}  // namespace rr
