#pragma once

// The orthographic world camera, at its object's world position. orthographicSize is half the
// visible height in world units. The first active camera of the scene is the one drawn with.

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace rr {

class Camera final : public Component {
public:
    static constexpr Kind kKind = Kind::Camera;
    Camera() : Component(kKind) {}

    float orthographicSize = 5.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Where a world point shows in the window (pixels, origin top-left, y down).
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 windowPixel) const;

protected:
    void OnAttached() override;
};

}  // namespace rr
