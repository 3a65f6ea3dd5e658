/*
 * Rebuilds the key edges, taps and pointer lists from each FrameInput, while held_ carries over
 * between frames.
 */
#include "platform/engine/Input.hpp"

namespace rr {

void Input::Apply(const FrameInput& frame) {
    down_.fill(false);
    up_.fill(false);
    for (Key k : frame.pressed) {
        down_[Index(k)] = true;
        held_[Index(k)] = true;
    }
    // Releases come after presses, so a key that did both in one frame reports down and up but
    // ends not held.
    for (Key k : frame.released) {
        up_[Index(k)] = true;
        held_[Index(k)] = false;
    }
    // Index() sends out-of-range keys to slot 0, so neither they nor Unknown ever read as pressed.
    held_[0] = down_[0] = up_[0] = false;
    pointer_.assign(frame.pointer.begin(), frame.pointer.end());
    wheel_.assign(frame.wheel.begin(), frame.wheel.end());
    taps_.clear();
    for (const PointerEvent& e : frame.pointer) {
        if (e.phase == PointerPhase::Press)
            taps_.push_back(e.position);
    }
}

}  // namespace rr
