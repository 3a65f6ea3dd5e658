#pragma once

// Hold to strike: while the player holds the attack button, it strikes again at a steady pace,
// never faster than five strikes a second, the pace the battle is tuned for, so holding never
// beats tapping fast. The press strikes at once as a tap does; each strike, held or tapped,
// starts the next wait afresh, and a strike the button does not take (while the enemy strikes)
// stays due until it does. Counted in ticks of the frame clock, so the pace is the same at
// every frame step.

#include "platform/engine/FrameClock.hpp"

namespace rr {

class StrikeRepeat {
public:
    // The least time between two strikes of a hold.
    static constexpr Ticks Interval = FrameClock::kTicksPerSecond / 5;

    // Call once a frame, after the frame's input, with whether the button is held (a finger on
    // it) and the frame's step. True when a strike is due: strike, then call Struck().
    bool Step(bool held, Ticks delta);
    // Every strike of the button, a tap's too: the next held strike comes an Interval later.
    void Struck() { since_ = 0; }

private:
    bool held_ = false;
    Ticks since_ = 0;
};

}  // namespace rr
