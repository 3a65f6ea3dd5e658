/*
 * Takes an exclusive, non-blocking flock on a file inside the folder and keeps its descriptor open
 * for the object's life, because the lock lasts as long as that open file does.
 */
#include "platform/services/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/services/DataFolder.hpp"

namespace rr {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    DataFolder::Create(folder);
    const std::filesystem::path path = folder / ".lock";
    // Close-on-exec matters: a flock belongs to the open file, so a program started by the game
    // would otherwise inherit the descriptor and could keep the folder locked after the game ends.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        throw std::runtime_error("data folder: cannot open " + path.string() + ": " +
                                 std::strerror(errno));
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // close may overwrite errno, and the choice of exception below depends on it.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) {
            throw DataFolderBusyError("the game is already running with the data folder " +
                                      folder.string() +
                                      "; close it first (nothing was read or written)");
        }
        throw std::runtime_error("data folder: cannot lock " + path.string() + ": " +
                                 std::strerror(error));
    }
    // Must follow the lock: before it, a temporary file could belong to a run still writing.
    DataFolder::RemoveLeftovers(folder);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace rr
