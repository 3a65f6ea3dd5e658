#pragma once

#include <filesystem>

namespace rr {

// The folder that holds the player's data (preferences, analytics, kept-aside texts). It is the
// user's alone: what it holds includes the user id.
class DataFolder {
public:
    // Creates `folder` and any missing parents, readable by the user alone (0700). A folder that
    // exists already keeps its mode: it may have been chosen and set up by the user. Throws
    // std::runtime_error naming the folder when it cannot be made.
    static void Create(const std::filesystem::path& folder);
    // Removes the temporary files (`*.tmp`) a run stopped in the middle of a write left behind.
    // Only call it holding the folder's DataFolderLock: another run's temporary file is live.
    static void RemoveLeftovers(const std::filesystem::path& folder);
};

}  // namespace rr
