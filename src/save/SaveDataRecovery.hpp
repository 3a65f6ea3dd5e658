#pragma once

#include <string>

#include "save/SaveData.hpp"

namespace rr {

// Where a loaded save came from.
enum class SaveDataSource {
    Stored,  // the save under "SaveData"
    Backup,  // the store's copy from before the last save; the stored one was unusable
    Fresh,   // a new save: neither could be used (it keeps the user id when one could be read)
};

struct RecoveredSaveData {
    SaveData saveData;
    SaveDataSource source;
    // Why the stored save was set aside; empty when it was used.
    std::string problem;
};

// Loads the stored save for the launch without losing progress to a bad text.
//
// A stored save that does not parse, or whose hero id names no hero asset, is kept aside by the
// store (PreferenceStore::KeepAside) as BrokenFile, its error as BrokenErrorFile, and replaced by
// the store's backup copy when that one loads; otherwise by a new save that keeps the user id if
// the bad text still shows one. The result is migrated; nothing else is written to disk here (the
// launch stores the result). Only the last broken text is kept, outside the store's values, so
// later saves do not carry it.
class SaveDataRecovery {
public:
    static constexpr const char* BrokenFile = "SaveData.broken";
    static constexpr const char* BrokenErrorFile = "SaveData.broken.txt";
    // Where older versions kept the broken text, inside the store; moved out on the next load.
    static constexpr const char* LegacyBrokenKey = "BrokenSaveData";
    static constexpr const char* LegacyBrokenErrorKey = "BrokenSaveDataError";

    // Requires SaveDataUtility::HasSaveData().
    static RecoveredSaveData LoadAndMigrate();
    // The user id a save text names, also in text that no longer parses; empty if none.
    static std::string ReadUserId(const std::string& text);
};

}  // namespace rr
