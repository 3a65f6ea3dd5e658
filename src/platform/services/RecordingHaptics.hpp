#pragma once

// Haptics for tests: keeps every buzz asked for, and can say it has no motor.

#include <vector>

#include "platform/services/Haptics.hpp"

namespace rr {

class RecordingHaptics final : public Haptics {
public:
    struct Buzz {
        int milliseconds;
        float strength;
    };
    bool canVibrate = true;
    std::vector<Buzz> buzzes;

    bool CanVibrate() const override { return canVibrate; }
    void Vibrate(int milliseconds, float strength) override {
        buzzes.push_back({milliseconds, strength});
    }
};

}  // namespace rr
