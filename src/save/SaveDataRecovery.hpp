#pragma once

#include <string>

#include "records/SaveData.hpp"

namespace rr {

// Where a loaded save came from.
enum class SaveDataSource {
    Stored,  // the save under "SaveData"
    Repaired,  // the stored save with its damaged members mended (from the backup where it could)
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
// A stored save that does not read (not JSON, a member of the wrong kind or null, an impossible
// count), or whose hero id names no hero asset, is kept aside by the store
// (PreferenceStore::KeepAside) as BrokenFile, its error as BrokenErrorFile. When it is still an
// object with a sound hero, only its bad members are mended: each takes the backup's value when
// that one is sound, else a new save's (a damaged tutorial flag of a reborn hero reads as
// finished), and bad list elements are dropped. Otherwise the store's backup copy takes its place
// when that one loads, else a new save that keeps the user id if the bad text still shows one.
// Each outcome is reported to StorageNotices. The result is migrated; nothing else is written to disk here (the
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
