#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/MapPreferenceStore.hpp"

namespace rr {

// The preference store of the game: one JSON file in the user's data folder.
//
// Save() never leaves the store without a readable copy: it writes `<name>.tmp`, flushes it to
// disk, makes the previous file `<name>.bak` (a second link to it, renamed into place, so that
// `<name>` itself is never missing; a move where the file system has no hard links) and renames
// the temporary file into place.
// Opening removes a `<name>.tmp` left by a stopped save, reads `<name>`, and falls back to
// `<name>.bak` when the file is missing or holds no usable values (it does not parse, or is over
// kMaxFileBytes); such a file is first copied to `<name>.broken` for inspection. A file that
// exists but cannot be read at all (permissions, an I/O error) stops the opening with an error:
// the newer values may be in it, and saving over it would lose them.
//
// The store expects to be alone on its folder: take a DataFolderLock first.
class FilePreferenceStore final : public MapPreferenceStore {
public:
    // The points of Save() at which a test can stop it, as a crash or power cut would.
    enum class SaveStep {
        TempCreated,            // the temporary file exists, empty
        TempHalfWritten,        // half of the new text is written
        TempWritten,            // all of it is written, not yet flushed
        TempSynced,             // flushed and closed
        PreviousMovedToBackup,  // the previous file is now also `<name>.bak`
        Renamed,                // the new file is in place
    };
    using StepHook = std::function<void(SaveStep)>;

    // Opens (or, when nothing is there yet, starts) the store in `folder`, creating the folder.
    // `hook`, for tests, is called at each step of every Save(); an exception it throws ends
    // that Save() there.
    // Throws std::runtime_error naming the file when the folder cannot be made or a file in it
    // cannot be read.
    explicit FilePreferenceStore(std::filesystem::path folder,
                                 std::string fileName = "preferences.json", StepHook hook = {});

    // A real preference file is a few kilobytes; parsing one costs about 90 times its size.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;

    void Save() override;
    // Writes `text` to the file `name` beside the preference file, replacing what it held.
    void KeepAside(const std::string& name, const std::string& text) override;

    const std::filesystem::path& FilePath() const { return path_; }
    // Whether opening found the file unreadable and took the values from the backup.
    bool OpenedFromBackup() const { return openedFromBackup_; }
    // Why opening did not use the preference file, for the player to read; empty when it did
    // (or there was none yet).
    const std::string& OpenProblem() const { return problem_; }

private:
    void MakeBackup();

    std::filesystem::path path_;
    std::filesystem::path backupPath_;
    std::filesystem::path tempPath_;
    std::filesystem::path backupTempPath_;
    StepHook hook_;
    // Whether the file at path_ holds good values, so that it may become the backup.
    bool fileIsGood_ = false;
    bool openedFromBackup_ = false;
    std::string problem_;
};

}  // namespace rr
