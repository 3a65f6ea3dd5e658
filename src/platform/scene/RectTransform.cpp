#include "platform/scene/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {
namespace {

PixelRect WorldRectAt(Vec3 p, Vec3 s, PixelRect r) {
    const float x0 = p.x + r.x * s.x;
    const float x1 = p.x + (r.x + r.w) * s.x;
    const float y0 = p.y + r.y * s.y;
    const float y1 = p.y + (r.y + r.h) * s.y;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// A canvas on `t` decides how the widgets at and below it are seen: through the scene's first
// active camera for a world-space canvas, straight for a screen-space one (or without a camera).
// Without a canvas `p` keeps what it was given.
void SeeThroughCanvasOf(const Transform& t, WidgetPlacement& p) {
    const Canvas* canvas = t.gameObject().GetComponent<Canvas>();
    if (!canvas)
        return;
    p.throughCamera = false;
    if (canvas->renderMode != Canvas::RenderMode::WorldSpace) {
        p.safe = canvas->safeRect();
        return;
    }
    for (const Camera* camera : t.gameObject().scene().cameras()) {
        if (camera->isActiveAndEnabled()) {
            p.throughCamera = true;
            p.camera = camera->View();
            return;
        }
    }
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A child laid exactly over its parent (stretched, not moved, not scaled) shares its frame, so
// it hands the parent's safe area on to its own children: a full-screen panel or menu keeps
// what it holds at the edges clear of the insets, as the canvas itself does.
bool CoversParentExactly(PixelRect childRect, Vec2 local, Vec3 scale, PixelRect parentRect) {
    return local.x == 0.0f && local.y == 0.0f && scale.x == 1.0f && scale.y == 1.0f &&
           SameRect(childRect, parentRect);
}

}  // namespace

WidgetPlacement WidgetPlacement::Of(const Transform& t) {
    if (t.parent())
        return Of(*t.parent()).Child(t);
    WidgetPlacement top;
    top.position = t.localPosition();
    top.scale = t.localScale();
    if (const RectTransform* r = t.rectTransform())
        top.rect = r->RectIn({});
    top.safe = top.rect;
    SeeThroughCanvasOf(t, top);
    return top;
}

WidgetPlacement WidgetPlacement::Child(const Transform& child) const {
    WidgetPlacement c;
    c.throughCamera = throughCamera;
    c.camera = camera;
    Vec3 local = child.localPosition_;
    if (const RectTransform* r = child.rectTransform()) {
        const PixelRect space = r->AnchorSpace(rect, safe);
        const Vec2 ref = r->AnchorReferenceIn(space);
        local.x = ref.x + r->anchoredPosition.x;
        local.y = ref.y + r->anchoredPosition.y;
        c.rect = r->RectIn(space);
        c.safe = CoversParentExactly(c.rect, {local.x, local.y}, child.localScale(), rect)
                     ? safe
                     : c.rect;
    } else {
        c.safe = c.rect;
    }
    c.position = {position.x + scale.x * local.x, position.y + scale.y * local.y,
                  position.z + scale.z * local.z};
    const Vec3 own = child.localScale();
    c.scale = {scale.x * own.x, scale.y * own.y, scale.z * own.z};
    SeeThroughCanvasOf(child, c);
    return c;
}

PixelRect WidgetPlacement::ScreenRect(float screenHeight) const {
    const PixelRect w = WorldRectAt(position, scale, rect);
    if (throughCamera) {
        const Vec2 a = camera.ToScreen({w.x, w.y + w.h, 0.0f});
        const Vec2 b = camera.ToScreen({w.x + w.w, w.y, 0.0f});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    return {w.x, screenHeight - (w.y + w.h), w.w, w.h};
}

float WidgetPlacement::PixelsPerUnit() const {
    return throughCamera ? scale.y * camera.pixelsPerUnit : scale.y;
}

void RectTransform::OnAttached() {
    transform().rect_ = this;
}

PixelRect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (!parent || !parent->rectTransform())
        return {};
    const RectTransform& p = *parent->rectTransform();
    return AnchorSpace(p.rect(), p.SafeRect());
}

PixelRect RectTransform::SafeRect() const {
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (canvas && canvas->renderMode != Canvas::RenderMode::WorldSpace)
        return canvas->safeRect();
    const Transform* parent = transform().parent();
    const PixelRect own = rect();
    if (!parent || !parent->rectTransform())
        return own;
    const Vec2 reference = AnchorReference();
    const Vec2 local{reference.x + anchoredPosition.x, reference.y + anchoredPosition.y};
    if (CoversParentExactly(own, local, transform().localScale(), parent->rectTransform()->rect()))
        return parent->rectTransform()->SafeRect();
    return own;
}

PixelRect RectTransform::AnchorSpace(PixelRect whole, PixelRect safe) const {
    PixelRect space = whole;
    if (anchorMin.x == anchorMax.x) {
        space.x = safe.x;
        space.w = safe.w;
    }
    if (anchorMin.y == anchorMax.y) {
        space.y = safe.y;
        space.h = safe.h;
    }
    return space;
}

Vec2 RectTransform::size() const {
    const PixelRect r = rect();
    return {r.w, r.h};
}

PixelRect RectTransform::rect() const {
    return RectIn(ParentRect());
}

Vec2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

PixelRect RectTransform::RectIn(PixelRect p) const {
    const Vec2 s{p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReferenceIn(PixelRect p) const {
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {p.x + p.w * ax, p.y + p.h * ay};
}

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
    Vec3 p;
    Vec3 s;
    transform().GetWorld(p, s);
    return WorldRectAt(p, s, rect());
}

PixelRect RectTransform::ScreenRect() const {
    return WidgetPlacement::Of(transform()).ScreenRect(scene().screenSize().y);
}

float RectTransform::PixelsPerUnit() const {
    return WidgetPlacement::Of(transform()).PixelsPerUnit();
}

}  // namespace rr
