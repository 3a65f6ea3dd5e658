#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rr {

void Canvas::OnAttached() {
    if (!transform().rectTransform())
        gameObject().AddComponent<RectTransform>();
    scene().RegisterCanvas(this);
    Fit(scene().screenSize());
}

void Canvas::Fit(Vec2 screen) {
    if (renderMode == RenderMode::WorldSpace)
        return;
    float s = std::min(screen.x / ReferenceWidth, screen.y / ReferenceHeight);
    if (!(s > 0.0f))
        s = 1.0f;
    scale_ = s;
    RectTransform& r = *transform().rectTransform();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {screen.x / s, screen.y / s};
    Transform& t = transform();
    t.SetLocalScale({s, s, 1.0f});
    if (!t.parent())
        t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

}  // namespace rr
