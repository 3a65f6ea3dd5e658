#include "platform/engine/Input.hpp"

namespace rr {

void Input::Apply(const FrameInput& frame) {
    down_.fill(false);
    up_.fill(false);
    for (Key k : frame.pressed) {
        down_[Index(k)] = true;
        held_[Index(k)] = true;
    }
    for (Key k : frame.released) {
        up_[Index(k)] = true;
        held_[Index(k)] = false;
    }
    held_[0] = down_[0] = up_[0] = false;
    taps_.assign(frame.taps.begin(), frame.taps.end());
}

}  // namespace rr
