#include "battle/StrikeRepeat.hpp"

namespace rr {

bool StrikeRepeat::Step(bool held, Ticks delta) {
    if (!held) {
        held_ = false;
        return false;
    }
    if (!held_) {
        // The press itself struck (or was refused) in this frame's input.
        held_ = true;
        since_ = 0;
        return false;
    }
    since_ += delta;
    return since_ >= Interval;
}

}  // namespace rr
