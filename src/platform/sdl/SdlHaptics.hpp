#pragma once

// The desktop's buzz: the rumble of the game controllers SDL has open (whoever opened them),
// found with SDL's own calls at each buzz, so a pad plugged in or out mid-game is followed.
// Without an open controller with rumble there is nothing to feel, and CanVibrate says so.

#include "platform/services/Haptics.hpp"

namespace rr::sdl {

class SdlHaptics final : public Haptics {
public:
    bool CanVibrate() const override;
    void Vibrate(int milliseconds, float strength) override;
};

}  // namespace rr::sdl
