#pragma once

#include <filesystem>
#include <string_view>

namespace rr {

// The folder that holds the player's data (preferences, analytics, kept-aside texts). It is the
// user's alone: what it holds includes the user id.
class DataFolder {
public:
    // Creates `folder` and any missing parents, readable by the user alone (0700). A data folder
    // that exists already and holds nothing but the game's own files is made the user's alone
    // too; one that holds other files was chosen by the user (--data-dir) and keeps its mode,
    // as do the parents that existed. Throws std::runtime_error naming the folder when it cannot
    // be made.
    static void Create(const std::filesystem::path& folder);
    // Removes the temporary files the game's own writes leave when a run is stopped in the
    // middle of one (`preferences.json.tmp`, `SaveData.broken.tmp`, ...); every other file,
    // whatever its name, stays. Only call it holding the folder's DataFolderLock: another run's
    // temporary file is live.
    static void RemoveLeftovers(const std::filesystem::path& folder);

    // Whether `name` is a file the game keeps in its data folder: the preference file, its
    // backup and the copies it sets aside, the analytics log, the lock, the session's records
    // (and the folder of those kept), and the temporary files of the preference store.
    static bool IsOwnFile(std::string_view name);
    // Whether `name` is the temporary file of one of the game's own writes.
    static bool IsOwnTemporaryFile(std::string_view name);
};

}  // namespace rr
