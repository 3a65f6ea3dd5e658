#pragma once

// A vertical scrolling area: widgets below the object draw and take taps only inside its
// rectangle, and `content` (a child's RectTransform, top-anchored) is moved by the offset.
//
// A finger (or the mouse) pressed inside the area drags the content once it has moved more than
// kDragSlop from where it went down; the content follows the finger, clamped at both ends. A
// release while the finger was still moving fast coasts on, slowing by kDecelerationRate, and
// the mouse wheel scrolls kWheelStep a notch. Buttons inside the area (the rows) are clicked on
// release, and only when the press did not become a drag. The area itself takes the presses
// that land on it, so what lies behind it is not reached. It does not scroll while a widget
// group above it is not interactable, or while it is disabled.

#include <cstdint>
#include <memory>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Button;
class RectTransform;

class ScrollView final : public Component {
public:
    static constexpr Kind kKind = Kind::ScrollView;
    ScrollView() : Component(kKind) {}

    // How far a pressed pointer moves, in canvas units, before the press becomes a drag.
    static constexpr float kDragSlop = 20.0f;
    // The share of its speed that coasting content keeps after one second.
    static constexpr float kDecelerationRate = 0.135f;
    // Canvas units per second below which a release does not coast, and coasting stops.
    static constexpr float kMinCoastSpeed = 200.0f;
    // Canvas units one notch of the mouse wheel scrolls.
    static constexpr float kWheelStep = 160.0f;
    // How quickly the measured speed of a drag follows the finger: the time constant, in
    // seconds, of its smoothing (short enough that holding still before letting go stops it).
    static constexpr float kSpeedSmoothing = 0.04f;

    RectTransform* content = nullptr;

    // How far the content is scrolled up, in canvas units; 0 shows its top.
    float offset() const { return offset_; }
    // The largest offset: content height minus viewport height, at least 0.
    float maxOffset() const;
    // Clamps into [0, maxOffset()] and moves the content; stops any coasting.
    void ScrollTo(float offset);
    // A pointer is pressed in the area and has moved past the slop.
    bool dragging() const { return dragging_; }
    // Canvas units per second the content is coasting at (positive: towards the bottom of the
    // content); 0 while it is still or being dragged.
    float coastSpeed() const { return held_ ? 0.0f : speed_; }

    void Update(float dt) override;

private:
    friend class PointerRouter;
    // The steps of the pointer that went down inside the area, as the router hands them over.
    // `row` is the button under the press, if any. Returns false when the area does not take
    // the pointer (it already follows another one, or a group above it is not interactable).
    bool PointerDown(Vec2 windowPixel, Button* row);
    void PointerMove(Vec2 windowPixel);
    void PointerUp(Vec2 windowPixel, bool cancelled);
    void Wheel(float steps);

    // Clamps and moves the content; returns whether the offset had to be clamped.
    bool SetOffset(float offset);
    void FollowPointer(Vec2 windowPixel);
    void SampleSpeed(float dt);
    float PixelsPerUnit() const;

    float offset_ = 0.0f;
    bool held_ = false;
    bool dragging_ = false;
    bool justReleased_ = false;  // coasting starts on the frame after the release
    Vec2 pressedAt_;             // window pixels
    Vec2 lastPointer_;
    float offsetAtPress_ = 0.0f;
    float sampledOffset_ = 0.0f;  // the offset when the speed was last measured
    float speed_ = 0.0f;          // canvas units per second, offset increasing
    Button* row_ = nullptr;
    std::weak_ptr<const void> rowLifetime_;
};

}  // namespace rr
