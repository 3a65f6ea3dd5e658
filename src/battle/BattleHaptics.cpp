#include "battle/BattleHaptics.hpp"

#include "platform/services/GameServices.hpp"
#include "platform/services/Haptics.hpp"
#include "save/GameSettings.hpp"

namespace rr {

namespace {

void Buzz(int milliseconds, float strength) {
    Haptics* haptics = GameServices::HapticsOrNull();
    if (haptics == nullptr || !haptics->CanVibrate() || !GameSettings::Current().vibration)
        return;
    haptics->Vibrate(milliseconds, strength);
}

}  // namespace

void BattleHaptics::HitTaken() {
    Buzz(HitMilliseconds, HitStrength);
}

void BattleHaptics::HeavyBlow() {
    Buzz(HeavyMilliseconds, HeavyStrength);
}

}  // namespace rr
