#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

float ScrollView::maxOffset() const {
    const RectTransform* viewport = transform().rectTransform();
    if (!content || !viewport)
        return 0.0f;
    return std::max(0.0f, content->size().y - viewport->size().y);
}

void ScrollView::ScrollTo(float offset) {
    speed_ = 0.0f;
    SetOffset(offset);
    if (held_) {  // the held finger goes on from where the list was put, without a jump
        offsetAtPress_ = offset_ + (lastPointer_.y - pressedAt_.y) / PixelsPerUnit();
        sampledOffset_ = offset_;
    }
}

bool ScrollView::SetOffset(float offset) {
    offset_ = std::max(0.0f, std::min(offset, maxOffset()));
    if (content)
        content->anchoredPosition.y = offset_;
    return offset_ != offset;
}

float ScrollView::PixelsPerUnit() const {
    const RectTransform* viewport = transform().rectTransform();
    const float ppu = viewport ? viewport->PixelsPerUnit() : 1.0f;
    return ppu > 0.0f ? ppu : 1.0f;
}

bool ScrollView::PointerDown(Vec2 p, Button* row) {
    if (held_ || !WidgetGroup::AllowsInteraction(transform()))
        return false;
    // A press that catches coasting content only stops it: it is not a tap on the row below.
    const bool wasCoasting = speed_ != 0.0f;
    held_ = true;
    dragging_ = false;
    justReleased_ = false;
    speed_ = 0.0f;
    pressedAt_ = lastPointer_ = p;
    offsetAtPress_ = offset_;
    sampledOffset_ = offset_;
    row_ = wasCoasting ? nullptr : row;
    rowLifetime_ = row_ ? row_->Lifetime() : std::weak_ptr<const void>();
    if (row_ && row_->IsInteractable())
        row_->SetHeld(true);
    return true;
}

void ScrollView::FollowPointer(Vec2 p) {
    lastPointer_ = p;
    const float ppu = PixelsPerUnit();
    const float dx = (p.x - pressedAt_.x) / ppu;
    const float dy = (p.y - pressedAt_.y) / ppu;
    if (!dragging_ && dx * dx + dy * dy > kDragSlop * kDragSlop) {
        dragging_ = true;
        if (row_ && !rowLifetime_.expired())
            row_->SetHeld(false);
        row_ = nullptr;
    }
    // Window y grows downwards: a finger moving up scrolls towards the content's bottom. At an
    // end the content stays put while the finger goes on, and moves again as soon as the
    // finger turns back.
    if (dragging_ && SetOffset(offsetAtPress_ - dy))
        offsetAtPress_ = offset_ + dy;
}

void ScrollView::PointerMove(Vec2 p) {
    if (held_)
        FollowPointer(p);
}

void ScrollView::PointerUp(Vec2 p, bool cancelled) {
    if (!held_)
        return;
    Button* row = rowLifetime_.expired() ? nullptr : row_;
    row_ = nullptr;
    rowLifetime_.reset();
    if (row)
        row->SetHeld(false);
    if (cancelled) {
        held_ = dragging_ = false;
        speed_ = 0.0f;
        return;
    }
    FollowPointer(p);
    SampleSpeed(engine().deltaTime());  // the last stretch, since this frame's Update is to come
    const bool dragged = dragging_;
    held_ = dragging_ = false;
    if (!dragged || std::fabs(speed_) < kMinCoastSpeed)
        speed_ = 0.0f;
    justReleased_ = speed_ != 0.0f;
    if (!dragged && row)
        row->Click();
}

void ScrollView::Wheel(float steps) {
    if (!WidgetGroup::AllowsInteraction(transform()))
        return;
    ScrollTo(offset_ - steps * kWheelStep);
}

void ScrollView::SampleSpeed(float dt) {
    if (dt <= 0.0f)
        return;
    const float measured = (offset_ - sampledOffset_) / dt;
    sampledOffset_ = offset_;
    speed_ += (measured - speed_) * (1.0f - std::exp(-dt / kSpeedSmoothing));
}

void ScrollView::Update(float dt) {
    if (held_) {
        SampleSpeed(dt);
        return;
    }
    if (justReleased_) {
        justReleased_ = false;
        return;
    }
    if (speed_ == 0.0f || dt <= 0.0f)
        return;
    if (SetOffset(offset_ + speed_ * dt)) {
        speed_ = 0.0f;  // ran into an end
        return;
    }
    speed_ *= std::pow(kDecelerationRate, dt);
    if (std::fabs(speed_) < kMinCoastSpeed)
        speed_ = 0.0f;
}

}  // namespace rr
