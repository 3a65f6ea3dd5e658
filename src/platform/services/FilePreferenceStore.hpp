#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/MapPreferenceStore.hpp"

namespace rr {

// The preference store of the game: one JSON file in the user's data folder.
//
// Save() never leaves the store without a readable copy: it writes `<name>.tmp`, flushes it to
// disk, makes the previous file `<name>.bak` (a second link to it, renamed into place, so that
// `<name>` itself is never missing; a move where the file system has no hard links) and renames
// the temporary file into place.
// Opening removes a `<name>.tmp` left by a stopped save, reads `<name>`, and falls back to
// `<name>.bak` when the file is missing or holds no usable values (it does not parse, nests too
// deep, or is over kMaxFileBytes). A value that is not a string loses only that value, and a
// lasting key (one the game never removes, like the save) that the file lacks but the backup
// holds is taken from the backup. A damaged file is first copied to `<name>.broken` (readable by
// the user alone) for inspection, and StorageNotices is told what befell the values. A file that
// exists but cannot be read at all (permissions, an I/O error) stops the opening with an error:
// the newer values may be in it, and saving over it would lose them. An unreadable backup beside
// a good file is reported and ignored.
//
// Save() writes compact JSON and refuses (keeping the file it has, and telling StorageNotices)
// to write more than kMaxFileBytes, which opening would not read back.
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
    // `lastingKeys` are the keys the game never removes once stored.
    explicit FilePreferenceStore(std::filesystem::path folder,
                                 std::string fileName = "preferences.json", StepHook hook = {},
                                 std::vector<std::string> lastingKeys = {});

    // A real preference file is a few kilobytes; parsing one costs about 90 times its size.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;

    void Save() override;
    // Writes `text` to the file `name` beside the preference file, replacing what it held.
    void KeepAside(const std::string& name, const std::string& text) override;

    const std::filesystem::path& FilePath() const { return path_; }
    // Whether opening found the file unreadable and took the values from the backup.
    bool OpenedFromBackup() const { return openedFromBackup_; }
    // What opening found wrong with the preference file or its backup, and what it did about
    // it; empty when both were sound (or there was none yet).
    const std::string& OpenProblem() const { return problem_; }
    // Why the last Save() refused to write; empty when it wrote.
    const std::string& SaveRefusal() const { return refusal_; }

private:
    void MakeBackup();
    void Note(const std::string& what);

    std::filesystem::path path_;
    std::filesystem::path backupPath_;
    std::filesystem::path tempPath_;
    std::filesystem::path backupTempPath_;
    StepHook hook_;
    // Whether the file at path_ holds good values, so that it may become the backup.
    bool fileIsGood_ = false;
    bool openedFromBackup_ = false;
    // Whether opening found a backup it could not read (it is neither used nor relied on).
    bool backupUnreadable_ = false;
    std::string problem_;
    std::string refusal_;
};

}  // namespace rr
