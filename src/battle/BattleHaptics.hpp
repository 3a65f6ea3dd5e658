#pragma once

// The fight's buzzes, felt where the device can buzz and the player's vibration setting is on:
// a short one when the hero is hit, a stronger one for a heavy blow (a blow at the top of the
// damage roll, dealt or taken, and the opening's sudden blow).

namespace rr {

class BattleHaptics {
public:
    static constexpr int HitMilliseconds = 40;
    static constexpr float HitStrength = 0.5f;
    static constexpr int HeavyMilliseconds = 90;
    static constexpr float HeavyStrength = 1.0f;

    static void HitTaken();
    static void HeavyBlow();
};

}  // namespace rr
