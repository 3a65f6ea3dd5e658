#include "platform/services/FilePreferenceStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/JsonReader.hpp"

namespace rr {

namespace {

using Values = std::map<std::string, std::string>;

std::runtime_error IoError(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error("preferences: cannot " + what + " " + path.string() + ": " +
                              std::strerror(errno));
}

// What opening found in one preference file.
struct FileRead {
    bool exists = false;
    std::optional<Values> values;  // set when the file holds good values
    std::string problem;           // why an existing file's values cannot be used
};

// Reads a preference file. A file that is missing or holds no usable values (not JSON, not an
// object of strings, larger than any real one) is reported as such; one that exists but cannot
// be read (permissions, an I/O error, not a regular file) throws, because falling back to the
// backup and saving over the newer file would lose progress.
FileRead ReadValues(const std::filesystem::path& path) {
    FileRead read;
    // Not blocking: a pipe or device in the file's place must not hang the launch.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return read;
        }
        throw IoError("read", path);
    }
    read.exists = true;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw IoError("read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        throw std::runtime_error("preferences: cannot read " + path.string() +
                                 ": not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > FilePreferenceStore::kMaxFileBytes) {
        // Parsing costs many times the text's size in memory: a file far beyond any real one is
        // set aside unread.
        read.problem = path.string() + " is " + std::to_string(info.st_size) +
                       " bytes, more than the " +
                       std::to_string(FilePreferenceStore::kMaxFileBytes >> 20) +
                       " MiB a preference file may be";
        return read;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("read", path);
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > FilePreferenceStore::kMaxFileBytes) {
            read.problem = path.string() + " is larger than the " +
                           std::to_string(FilePreferenceStore::kMaxFileBytes >> 20) +
                           " MiB a preference file may be";
            return read;
        }
    }
    const Json parsed = JsonReader::ParseOrDiscarded(text);
    if (!parsed.is_object()) {
        read.problem = path.string() + " is not a JSON object";
        return read;
    }
    Values values;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            read.problem = path.string() + ": the value of \"" + key + "\" is not a string";
            return read;
        }
        values[key] = value.get<std::string>();
    }
    read.values = std::move(values);
    return read;
}

// Closes the descriptor on every way out of Save(), a simulated crash included.
struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

void WriteAll(int fd, const char* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError("write", path);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Makes the renames in `folder` last; not every file system supports it, so failure is ignored.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `text` to `path` (readable by the user alone) and flushes it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    FileCloser file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (file.fd < 0) {
        throw IoError("create", path);
    }
    WriteAll(file.fd, text.data(), text.size(), path);
    if (::fsync(file.fd) != 0) {
        throw IoError("flush", path);
    }
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path folder, std::string fileName,
                                         StepHook hook)
    : path_(folder / fileName),
      backupPath_(folder / (fileName + ".bak")),
      tempPath_(folder / (fileName + ".tmp")),
      backupTempPath_(folder / (fileName + ".bak.tmp")),
      hook_(std::move(hook)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error("preferences: cannot create folder " + folder.string() + ": " +
                                 ec.message());
    }
    // Left by a save that was stopped before its rename: never a good copy of anything.
    std::filesystem::remove(tempPath_, ec);
    std::filesystem::remove(backupTempPath_, ec);
    FileRead main = ReadValues(path_);
    FileRead backup = ReadValues(backupPath_);
    if (main.values) {
        values_ = std::move(*main.values);
        fileIsGood_ = true;
    } else {
        if (main.exists) {
            problem_ = main.problem;
            std::filesystem::copy_file(path_, folder / (fileName + ".broken"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            problem_ += ec ? "; it could not be copied aside: " + ec.message()
                           : "; kept as " + fileName + ".broken";
        }
        if (backup.values) {
            values_ = *backup.values;
            openedFromBackup_ = true;
            if (main.exists) {
                problem_ += "; the values of " + fileName + ".bak are used";
            }
        }
    }
    saved_ = values_;
    if (backup.values) {
        backup_ = std::move(*backup.values);
    }
}

void FilePreferenceStore::KeepAside(const std::string& name, const std::string& text) {
    AssetCatalogue::CheckPath(name);
    if (name.find('/') != std::string::npos) {
        throw std::invalid_argument("preferences: \"" + name + "\" is not a plain file name");
    }
    const std::filesystem::path path = path_.parent_path() / name;
    const std::filesystem::path temp = path_.parent_path() / (name + ".tmp");
    WriteFile(temp, text);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        throw IoError("rename into place", temp);
    }
}

void FilePreferenceStore::MakeBackup() {
    // The previous file gets the backup's name as a second link first, so that the file itself
    // is never missing: a run stopped here finds the previous values under both names.
    ::unlink(backupTempPath_.c_str());
    if (::link(path_.c_str(), backupTempPath_.c_str()) == 0) {
        if (std::rename(backupTempPath_.c_str(), backupPath_.c_str()) != 0) {
            throw IoError("rename into place", backupTempPath_);
        }
        return;
    }
    // ENOENT: an earlier Save() stopped between its two renames; the backup is in place.
    if (errno == ENOENT) {
        return;
    }
    // No hard links on this file system (or the web's): move the file instead, which leaves it
    // missing until the new one is renamed into place; opening then takes the backup.
    if (std::rename(path_.c_str(), backupPath_.c_str()) != 0 && errno != ENOENT) {
        throw IoError("move to backup", path_);
    }
}

void FilePreferenceStore::Save() {
    const auto step = [this](SaveStep s) {
        if (hook_) {
            hook_(s);
        }
    };
    Json object = Json::object();
    for (const auto& [key, value] : values_) {
        object[key] = value;
    }
    const std::string text =
        object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    {
        FileCloser file{::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        if (file.fd < 0) {
            throw IoError("create", tempPath_);
        }
        step(SaveStep::TempCreated);
        const std::size_t half = text.size() / 2;
        WriteAll(file.fd, text.data(), half, tempPath_);
        step(SaveStep::TempHalfWritten);
        WriteAll(file.fd, text.data() + half, text.size() - half, tempPath_);
        step(SaveStep::TempWritten);
        if (::fsync(file.fd) != 0) {
            throw IoError("flush", tempPath_);
        }
        const int fd = file.fd;
        file.fd = -1;
        if (::close(fd) != 0) {
            throw IoError("close", tempPath_);
        }
    }
    step(SaveStep::TempSynced);

    // A file that did not read back is not made the backup: the backup is then the only good
    // copy, and it must survive until the new file is in place.
    if (fileIsGood_) {
        MakeBackup();
        step(SaveStep::PreviousMovedToBackup);
    }
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        throw IoError("rename into place", tempPath_);
    }
    SyncFolder(path_.parent_path());
    if (fileIsGood_) {
        backup_ = saved_;
    }
    saved_ = values_;
    fileIsGood_ = true;
    step(SaveStep::Renamed);
}

}  // namespace rr
