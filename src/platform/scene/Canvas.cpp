#include "platform/scene/Canvas.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"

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
    // The insets, each cut so that the safe area is never less than nothing.
    const float left = std::clamp(safeArea_.left, 0.0f, screen.x);
    const float right = std::clamp(safeArea_.right, 0.0f, screen.x - left);
    const float bottom = std::clamp(safeArea_.bottom, 0.0f, screen.y);
    const float top = std::clamp(safeArea_.top, 0.0f, screen.y - bottom);
    float s = std::min((screen.x - left - right) / ReferenceWidth,
                       (screen.y - bottom - top) / ReferenceHeight);
    if (!(s > 0.0f))
        s = 1.0f;
    scale_ = s;
    RectTransform& r = *transform().rectTransform();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {screen.x / s, screen.y / s};
    const PixelRect whole = r.rect();
    safe_ = {whole.x + left / s, whole.y + bottom / s, whole.w - (left + right) / s,
             whole.h - (bottom + top) / s};
    Transform& t = transform();
    t.SetLocalScale({s, s, 1.0f});
    if (!t.parent())
        t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

void Canvas::SortedCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : scene.canvases()) {
        if (c->isActiveAndEnabled())
            out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->creationSequence() < b->creationSequence();
    });
}

}  // namespace rr
