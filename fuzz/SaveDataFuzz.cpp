// The save as the launch reads it: the stored text and the backup's (the input split at its
// first NUL byte) through the recovery, with migration against the shipped hero. Any result is
// fine; a crash, a sanitizer report or an exception other than the documented ones is a finding.
// Inputs as large as the deep nesting that overflowed the stack (about 180 KB).
// fuzz-max-len: 262144

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/StorageNotices.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "save/SaveDataRecovery.hpp"
#include "save/SaveDataSerializer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rr::FileAssetCatalogue assets(RR_ASSETS_DIR);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string stored = input.substr(0, split);

    rr::MemoryPreferenceStore prefs;
    const rr::ScopedServices services({.preferences = &prefs, .assets = &assets});
    prefs.SetString("SaveData", stored);
    if (split != std::string::npos)
        prefs.SetBackupString("SaveData", input.substr(split + 1));
    const rr::RecoveredSaveData r = rr::SaveDataRecovery::LoadAndMigrate();
    // What the launch stores next must read back as the same save.
    const std::string text = rr::SaveDataSerializer::Serialize(r.saveData);
    if (!(rr::SaveDataSerializer::Deserialize(text) == r.saveData))
        __builtin_trap();
    rr::SaveDataRecovery::ReadUserId(stored);
    // The notices would only pile up between inputs.
    rr::StorageNotices::Take();
    return 0;
}
