#pragma once

#include <filesystem>
#include <stdexcept>

namespace rr {

// Raised when another run of the game holds the data folder.
class DataFolderBusyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Holds the data folder for one run of the game, so that a second run on the same folder stops
// before it reads or writes anything there: two runs saving into one folder replace each other's
// files. The lock is the operating system's advisory lock on the file `.lock` in the folder; it
// goes with the process, so a run that is killed leaves nothing to clean up.
class DataFolderLock {
public:
    // Makes `folder` when it is missing (DataFolder::Create), takes the lock, then removes what
    // a stopped run left behind (DataFolder::RemoveLeftovers). Throws DataFolderBusyError when
    // another run holds the folder, std::runtime_error when it cannot be made or locked.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace rr
