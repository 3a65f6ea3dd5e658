#pragma once

// The layout rectangle of a widget, in the units of its canvas (reference pixels of the 1080x1920
// layout; the Canvas scales them to the window). The rectangle hangs from anchors on the parent's
// rectangle: with anchorMin == anchorMax it has the fixed size sizeDelta; with anchors apart it
// stretches, sizeDelta being added to the anchors' span. anchoredPosition places the pivot
// relative to the anchors' reference point. Setting the object's (local or world) position moves
// anchoredPosition, so position tweens work on widgets too.

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace rr {

class Camera;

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
    bool ContainsScreenPoint(Vec2 windowPixel) const;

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
    PixelRect ParentRect() const;
    // The camera a world-space canvas above this rectangle is seen through; null on a
    // screen-space canvas (or without a camera).
    const Camera* WorldCamera() const;
};

}  // namespace rr
