#pragma once

// Keys, taps and pointer steps of the current frame, as the game reads them. The engine hands
// the pointer steps to the widgets itself (see PointerRouter); scenes rarely need them.

#include <array>
#include <vector>

#include "platform/engine/Backend.hpp"

namespace rr {

class Input {
public:
    // Held down now.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Went down during this frame.
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    // Went up during this frame.
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    // This frame's taps in window pixels (origin top-left, y down): one per press.
    const std::vector<Vec2>& taps() const { return taps_; }
    // This frame's presses, moves and releases, in order.
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    // This frame's mouse wheel turns.
    const std::vector<WheelEvent>& wheel() const { return wheel_; }

    // Takes over the frame's input (the engine calls this once a frame).
    void Apply(const FrameInput& frame);

private:
    static std::size_t Index(Key key) {
        const auto i = static_cast<std::size_t>(key);
        return i < kKeys ? i : 0;
    }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<Vec2> taps_;
    std::vector<PointerEvent> pointer_;
    std::vector<WheelEvent> wheel_;
};

}  // namespace rr
