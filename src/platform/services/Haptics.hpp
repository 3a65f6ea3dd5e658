#pragma once

// The device's buzz: a phone's vibration motor on the web, a gamepad's rumble on the desktop.
// The game asks for short buzzes only; a device that cannot buzz does nothing.

namespace rr {

class Haptics {
public:
    virtual ~Haptics() = default;
    // Whether a buzz would be felt now (a phone that vibrates, a gamepad with rumble connected).
    virtual bool CanVibrate() const = 0;
    // One buzz of `milliseconds` (> 0) at `strength` (0..1; a phone's motor has one strength).
    virtual void Vibrate(int milliseconds, float strength) = 0;
};

}  // namespace rr
