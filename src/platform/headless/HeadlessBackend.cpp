#include "platform/headless/HeadlessBackend.hpp"

#include <stdexcept>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Button.hpp"

namespace rr::headless {

HeadlessBackend::HeadlessBackend(Vec2 screen, float dt)
    : screen_(screen), dt_(FrameClock::ToTicks(static_cast<double>(dt))) {}

void HeadlessBackend::SetNextFrameDt(float seconds) {
    nextDt_ = FrameClock::ToTicks(static_cast<double>(seconds));
}

void HeadlessBackend::BeginFrame(FrameInput& input) {
    const Ticks dt = nextDt_ >= 0 ? nextDt_ : dt_;
    nextDt_ = -1;
    ticks_ += dt;
    audio_.SetTime(time());
    input.dtTicks = dt;
    input.pointer.swap(input_.pointer);
    input.wheel.swap(input_.wheel);
    input.pressed.swap(input_.pressed);
    input.released.swap(input_.released);
    input.quit = input_.quit;
    input_.Clear();
}

void HeadlessBackend::Tap(Vec2 p) {
    const std::int64_t pointer = nextTapPointer_++;
    input_.pointer.push_back({PointerPhase::Press, pointer, p});
    input_.pointer.push_back({PointerPhase::Release, pointer, p});
}

void HeadlessBackend::Press(Vec2 p) {
    // Checked before anything changes, so a failed Press leaves the held finger and the queued
    // input as they were.
    if (fingerDown_) {
        throw std::logic_error("HeadlessBackend::Press: the finger is already down at (" +
                               std::to_string(fingerAt_.x) + ", " + std::to_string(fingerAt_.y) +
                               "); Release it first");
    }
    fingerDown_ = true;
    fingerAt_ = p;
    input_.pointer.push_back({PointerPhase::Press, kFinger, p});
}

void HeadlessBackend::MoveTo(Vec2 p) {
    RequireFingerDown("MoveTo");
    fingerAt_ = p;
    input_.pointer.push_back({PointerPhase::Move, kFinger, p});
}

void HeadlessBackend::Release(Vec2 p) {
    RequireFingerDown("Release");
    fingerDown_ = false;
    fingerAt_ = p;
    input_.pointer.push_back({PointerPhase::Release, kFinger, p});
}

void HeadlessBackend::CancelPress() {
    RequireFingerDown("CancelPress");
    fingerDown_ = false;
    // A cancel brings no point of its own, so it reports where the finger was last.
    input_.pointer.push_back({PointerPhase::Cancel, kFinger, fingerAt_});
}

void HeadlessBackend::RequireFingerDown(const char* what) const {
    if (!fingerDown_) {
        throw std::logic_error(std::string("HeadlessBackend::") + what +
                               ": the finger is not down (Press it first)");
    }
}

void HeadlessBackend::TapButton(const Button& button) {
    const RectTransform* rect = button.transform().rectTransform();
    if (!rect)
        return;
    const PixelRect r = rect->ScreenRect();
    // A rectangle at (100, 200) of 80 by 40 is tapped at (140, 220).
    Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

void HeadlessBackend::Present(const DrawList& frame) {
    ++presented_;
    if (!keepDrawList_) {
        last_.Clear();
        return;
    }
    last_.camera = frame.camera;
    last_.sprites.assign(frame.sprites.begin(), frame.sprites.end());
    last_.ui.assign(frame.ui.begin(), frame.ui.end());
    // Copy the texts first and point at them afterwards: growing the vector moves the strings.
    std::size_t count = 0;
    for (const UiDraw& d : frame.ui)
        count += d.kind == UiDrawKind::Text ? 1 : 0;
    if (texts_.size() < count)
        texts_.resize(count);
    std::size_t k = 0;
    for (const UiDraw& d : frame.ui) {
        if (d.kind == UiDrawKind::Text)
            texts_[k++].assign(d.text.data(), d.text.size());
    }
    k = 0;
    for (UiDraw& d : last_.ui) {
        if (d.kind == UiDrawKind::Text)
            d.text = texts_[k++];
    }
}

}  // namespace rr::headless
