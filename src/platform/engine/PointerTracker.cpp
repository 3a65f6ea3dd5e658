#include "platform/engine/PointerTracker.hpp"

#include <algorithm>

namespace rr {

bool PointerTracker::InArea(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < area_.x && p.y < area_.y;
}

void PointerTracker::Press(Source source, Vec2 at, std::vector<PointerEvent>& out) {
    const auto it = std::find_if(held_.begin(), held_.end(),
                                 [&](const Held& h) { return h.source == source; });
    if (it != held_.end()) {
        out.push_back(PointerEvent{PointerPhase::Cancel, it->pointer, it->at});
        held_.erase(it);
    }
    if (!InArea(at))
        return;
    held_.push_back(Held{source, nextPointer_++, at});
    out.push_back(PointerEvent{PointerPhase::Press, held_.back().pointer, at});
}

void PointerTracker::Step(PointerPhase phase, Source source, Vec2 at,
                          std::vector<PointerEvent>& out) {
    const auto it = std::find_if(held_.begin(), held_.end(),
                                 [&](const Held& h) { return h.source == source; });
    if (it == held_.end())
        return;
    out.push_back(PointerEvent{phase, it->pointer, at});
    it->at = at;
    if (phase != PointerPhase::Move)
        held_.erase(it);
}

void PointerTracker::MouseDown(Vec2 at, std::vector<PointerEvent>& out) {
    mouse_ = at;
    Press(Source{true, 0, 0}, at, out);
}

void PointerTracker::MouseUp(Vec2 at, std::vector<PointerEvent>& out) {
    mouse_ = at;
    Step(PointerPhase::Release, Source{true, 0, 0}, at, out);
}

void PointerTracker::MouseMoved(Vec2 at, std::vector<PointerEvent>& out) {
    mouse_ = at;
    Step(PointerPhase::Move, Source{true, 0, 0}, at, out);
}

void PointerTracker::MouseWheel(float steps, std::vector<WheelEvent>& out) const {
    if (steps != 0.0f && InArea(mouse_))
        out.push_back(WheelEvent{mouse_, steps});
}

void PointerTracker::FingerDown(std::int64_t device, std::int64_t finger, Vec2 at,
                                std::vector<PointerEvent>& out) {
    Press(Source{false, device, finger}, at, out);
}

void PointerTracker::FingerMoved(std::int64_t device, std::int64_t finger, Vec2 at,
                                 std::vector<PointerEvent>& out) {
    Step(PointerPhase::Move, Source{false, device, finger}, at, out);
}

void PointerTracker::FingerUp(std::int64_t device, std::int64_t finger, Vec2 at,
                              std::vector<PointerEvent>& out) {
    Step(PointerPhase::Release, Source{false, device, finger}, at, out);
}

void PointerTracker::CancelAll(std::vector<PointerEvent>& out) {
    for (const Held& h : held_)
        out.push_back(PointerEvent{PointerPhase::Cancel, h.pointer, h.at});
    held_.clear();
}

}  // namespace rr
