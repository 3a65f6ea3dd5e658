/*
 * Computes a widget's layout from its parent's rectangle, then carries it into world units and
 * window pixels. Nothing is cached: rect() needs size(), which asks the parent for its own rect(),
 * so each query climbs the chain of parent rectangles. WorldRect applies position and scale, and
 * ScreenRect converts that result either through a camera or by flipping y.
 */
#include "platform/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace rr {

void RectTransform::OnAttached() {
    transform().rect_ = this;
}

PixelRect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (parent && parent->rectTransform())
        return parent->rectTransform()->rect();
    // Without a parent rectangle the anchors span nothing, so size() equals sizeDelta.
    return {};
}

// With a parent 1080 wide, anchors 0 and 1 and a sizeDelta.x of -80, the width is 1080 * 1 - 80 =
// 1000.
Vec2 RectTransform::size() const {
    const PixelRect p = ParentRect();
    return {p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

PixelRect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The pivot picks the point between the anchors. For a parent running from -540 to 540, anchors
// 0.25 and 0.75 and pivot 0 give -540 + 1080 * 0.25 = -270.
Vec2 RectTransform::AnchorReference() const {
    const PixelRect p = ParentRect();
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {p.x + p.w * ax, p.y + p.h * ay};
}

// Solves the formula in size() for sizeDelta, using the parent's size at the time of the call.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const PixelRect p = ParentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = value - p.w * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = value - p.h * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

PixelRect RectTransform::WorldRect() const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    const PixelRect r = rect();
    const float x0 = p.x + r.x * s.x;
    const float x1 = p.x + (r.x + r.w) * s.x;
    const float y0 = p.y + r.y * s.y;
    const float y1 = p.y + (r.y + r.h) * s.y;
    // A negative scale swaps the two edges, so the smaller becomes the origin and the extent stays
    // non-negative.
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// The nearest canvas going upwards, starting with this object, decides the answer; canvases above
// it are not consulted.
const Camera* RectTransform::WorldCamera() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) {
            if (canvas->renderMode != Canvas::RenderMode::WorldSpace)
                return nullptr;
            for (const Camera* camera : scene().cameras()) {
                if (camera->isActiveAndEnabled())
                    return camera;
            }
            return nullptr;
        }
    }
    return nullptr;
}

PixelRect RectTransform::ScreenRect() const {
    const PixelRect w = WorldRect();
    if (const Camera* camera = WorldCamera()) {
        // The top-left and bottom-right corners are projected, because y grows upwards in the
        // world but downwards in the window.
        const Vec2 a = camera->WorldToScreenPoint({w.x, w.y + w.h, 0.0f});
        const Vec2 b = camera->WorldToScreenPoint({w.x + w.w, w.y, 0.0f});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    const float screenHeight = scene().screenSize().y;
    return {w.x, screenHeight - (w.y + w.h), w.w, w.h};
}

float RectTransform::PixelsPerUnit() const {
    float perUnit = transform().lossyScale().y;
    if (const Camera* camera = WorldCamera()) {
        const float size = camera->orthographicSize;
        // The camera shows 2 * size units over the screen height: 1920 pixels at size 5 give 192
        // pixels per unit. A size of zero or less yields 0 instead of dividing by it.
        perUnit *= size > 0.0f ? scene().screenSize().y / (2.0f * size) : 0.0f;
    }
    return perUnit;
}

bool RectTransform::ContainsScreenPoint(Vec2 q) const {
    const PixelRect r = ScreenRect();
    return q.x >= r.x && q.x <= r.x + r.w && q.y >= r.y && q.y <= r.y + r.h;
}

}  // namespace rr
