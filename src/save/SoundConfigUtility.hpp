#pragma once

namespace rr {

// The music and sound-effect switches ("True"/"False"; absent means on).
class SoundConfigUtility {
public:
    static constexpr const char* KEY_BGM = "KEY_BGM";
    static constexpr const char* KEY_SE = "KEY_SE";

    static bool IsEnableBgm();
    static bool IsEnableSe();
    // Store the switch and have the store write to disk.
    static void SetEnableBgm(bool enable);
    static void SetEnableSe(bool enable);

private:
    static bool GetBoolValueDefaultTrue(const char* key);
};

}  // namespace rr
