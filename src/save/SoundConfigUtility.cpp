/*
 * Keeps two independent on/off switches in the preferences through PreferenceBool; both reads go
 * through one helper, so the default for a missing value is set in a single place.
 */
#include "save/SoundConfigUtility.hpp"

#include "save/PreferenceBool.hpp"

namespace rr {

bool SoundConfigUtility::IsEnableBgm() {
    return GetBoolValueDefaultTrue(KEY_BGM);
}
bool SoundConfigUtility::IsEnableSe() {
    return GetBoolValueDefaultTrue(KEY_SE);
}
void SoundConfigUtility::SetEnableBgm(bool enable) {
    PreferenceBool::Write(KEY_BGM, enable);
}
void SoundConfigUtility::SetEnableSe(bool enable) {
    PreferenceBool::Write(KEY_SE, enable);
}

bool SoundConfigUtility::GetBoolValueDefaultTrue(const char* key) {
    return PreferenceBool::Read(key, true);
}

}  // namespace rr
