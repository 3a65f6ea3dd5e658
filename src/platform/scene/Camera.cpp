#include "platform/scene/Camera.hpp"

#include "platform/scene/CameraFit.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

void Camera::OnAttached() {
    scene().RegisterCamera(this);
}

CameraView Camera::View() const {
    const Vec2 screen = scene().screenSize();
    const Vec3 c = transform().position();
    return {{c.x, c.y}, screen, CameraFit::PixelsPerUnit(screen, orthographicSize)};
}

}  // namespace rr
