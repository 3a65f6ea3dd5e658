#pragma once

// The layout rectangle of a widget, in the units of its canvas (reference pixels of the 1080x1920
// layout; the Canvas scales them to the window). The rectangle hangs from anchors on the parent's
// rectangle: with anchorMin == anchorMax it has the fixed size sizeDelta; with anchors apart it
// stretches, sizeDelta being added to the anchors' span. anchoredPosition places the pivot
// relative to the anchors' reference point. Setting the object's (local or world) position moves
// anchoredPosition, so position tweens work on widgets too.

#include "platform/Math.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Transform;

// Where an object of a widget tree is, worked out from its parent's placement, so that a walk
// down the tree (drawing, tap tests) costs one step per object instead of a climb to the root
// for each. The values are the ones Transform and RectTransform give for the object.
struct WidgetPlacement {
    Vec3 position;                 // world position
    Vec3 scale{1.0f, 1.0f, 1.0f};  // lossy scale
    PixelRect rect;                // the layout rectangle (rect()); empty without one
    PixelRect safe;                // where children's fixed anchors resolve: rect, or a canvas's
                                   // safe area (Canvas::safeRect), handed on through children
                                   // laid exactly over their parent
    bool throughCamera = false;    // below a world-space canvas: seen through the scene's camera
    CameraView camera{};           // that camera, when throughCamera

    // The placement of `t`, from the top level down.
    static WidgetPlacement Of(const Transform& t);
    // The placement of `child`, one of this object's children.
    WidgetPlacement Child(const Transform& child) const;
    // RectTransform::ScreenRect and PixelsPerUnit of the object (it has a RectTransform).
    PixelRect ScreenRect(float screenHeight) const;
    float PixelsPerUnit() const;
};

class RectTransform final : public Component {
public:
    static constexpr Kind kKind = Kind::RectTransform;
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // Makes the size along `axis` equal `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent rectangle.
    void StretchToParent();
    // Size in canvas units.
    Vec2 size() const;
    // The rectangle in the object's own local units, relative to its pivot, y up:
    // x = -pivot.x * width, y = -pivot.y * height.
    PixelRect rect() const;
    // The point of the parent's local space that anchoredPosition is measured from.
    Vec2 AnchorReference() const;
    // The rectangle in world units (y up): on a screen-space canvas, window pixels.
    PixelRect WorldRect() const;
    // Where the rectangle is in the window: pixels, origin top-left, y down. On a world-space
    // canvas it is seen through the scene's first active camera.
    PixelRect ScreenRect() const;
    // Window pixels per unit of this rectangle (font sizes scale by it).
    float PixelsPerUnit() const;

    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new RectTransform(*this));
    }

protected:
    RectTransform(const RectTransform&) = default;
    void OnAttached() override;

public:
    RectTransform() : Component(kKind) {}

private:
    friend class Transform;
    friend struct WidgetPlacement;
    PixelRect ParentRect() const;
    // Where this rectangle's children resolve their fixed anchors (WidgetPlacement::safe).
    PixelRect SafeRect() const;
    // The rectangle of the parent that this one's anchors resolve in: along an axis where the
    // anchors meet, `safe`'s span, where they stretch, `whole`'s.
    PixelRect AnchorSpace(PixelRect whole, PixelRect safe) const;
    // rect() and AnchorReference() inside a parent rectangle.
    PixelRect RectIn(PixelRect parent) const;
    Vec2 AnchorReferenceIn(PixelRect parent) const;
};

}  // namespace rr
