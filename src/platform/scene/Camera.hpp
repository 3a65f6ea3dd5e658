#pragma once

// The orthographic world camera, at its object's world position. orthographicSize is half the
// height in world units of the 9:16 frame the game is composed for, which is fitted whole into the
// screen (CameraFit: a taller or wider screen shows more world around it). The first active camera
// of the scene is the one drawn with.

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

// A camera's mapping from the world to the window as it stands this frame, taken once for many
// points: ToScreen(p) is Camera::WorldToScreenPoint(p).
struct CameraView {
    Vec2 center;          // the camera's world position
    Vec2 screen;          // the game's area in window pixels
    float pixelsPerUnit;  // window pixels per world unit (0 for a camera of size 0)

    Vec2 ToScreen(Vec3 world) const {
        return {screen.x * 0.5f + (world.x - center.x) * pixelsPerUnit,
                screen.y * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
};

class Camera final : public Component {
public:
    static constexpr Kind kKind = Kind::Camera;
    Camera() : Component(kKind) {}

    float orthographicSize = 5.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Where a world point shows in the window (pixels, origin top-left, y down).
    Vec2 WorldToScreenPoint(Vec3 world) const { return View().ToScreen(world); }
    CameraView View() const;

protected:
    void OnAttached() override;
};

}  // namespace rr
