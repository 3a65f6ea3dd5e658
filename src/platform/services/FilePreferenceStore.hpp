#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/MapPreferenceStore.hpp"

namespace rr {

// The preference store of the game: one JSON file in the user's data folder.
//
// Save() never leaves the store without a readable copy: it writes `<name>.tmp`, flushes it to
// disk, moves the previous file to `<name>.bak` and renames the temporary file into place.
// Opening reads `<name>`, and falls back to `<name>.bak` when the file is missing or does not
// parse; an unreadable file is first copied to `<name>.broken` for inspection.
class FilePreferenceStore final : public MapPreferenceStore {
public:
    // The points of Save() at which a test can stop it, as a crash or power cut would.
    enum class SaveStep {
        TempCreated,            // the temporary file exists, empty
        TempHalfWritten,        // half of the new text is written
        TempWritten,            // all of it is written, not yet flushed
        TempSynced,             // flushed and closed
        PreviousMovedToBackup,  // the previous file is now `<name>.bak`; `<name>` is missing
        Renamed,                // the new file is in place
    };
    using StepHook = std::function<void(SaveStep)>;

    // Opens (or, when nothing is there yet, starts) the store in `folder`, creating the folder.
    // `hook`, for tests, is called at each step of every Save(); an exception it throws ends
    // that Save() there.
    explicit FilePreferenceStore(std::filesystem::path folder,
                                 std::string fileName = "preferences.json", StepHook hook = {});

    void Save() override;

    const std::filesystem::path& FilePath() const { return path_; }
    // Whether opening found the file unreadable and took the values from the backup.
    bool OpenedFromBackup() const { return openedFromBackup_; }

private:
    std::filesystem::path path_;
    std::filesystem::path backupPath_;
    std::filesystem::path tempPath_;
    StepHook hook_;
    // Whether the file at path_ holds good values, so that it may become the backup.
    bool fileIsGood_ = false;
    bool openedFromBackup_ = false;
};

}  // namespace rr
