#include "platform/services/FilePreferenceStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/text/TextParsing.hpp"

namespace rr {

namespace {

using Values = std::map<std::string, std::string>;

std::runtime_error IoError(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error("preferences: cannot " + what + " " + path.string() + ": " +
                              std::strerror(errno));
}

// The values of a preference file, or nothing when it is missing, unreadable or not an object
// of strings.
std::optional<Values> ReadValues(const std::filesystem::path& path, bool& exists) {
    std::error_code ec;
    exists = std::filesystem::exists(path, ec);
    if (!exists) {
        return std::nullopt;
    }
    std::string text;
    if (!ReadWholeFile(path.string(), text)) {
        return std::nullopt;
    }
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        values[key] = value.get<std::string>();
    }
    return values;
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

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path folder, std::string fileName,
                                         StepHook hook)
    : path_(folder / fileName),
      backupPath_(folder / (fileName + ".bak")),
      tempPath_(folder / (fileName + ".tmp")),
      hook_(std::move(hook)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error("preferences: cannot create folder " + folder.string() + ": " +
                                 ec.message());
    }
    bool mainExists = false;
    bool backupExists = false;
    std::optional<Values> main = ReadValues(path_, mainExists);
    std::optional<Values> backup = ReadValues(backupPath_, backupExists);
    if (main) {
        values_ = std::move(*main);
        fileIsGood_ = true;
    } else {
        if (mainExists) {
            std::filesystem::copy_file(path_, folder / (fileName + ".broken"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        if (backup) {
            values_ = *backup;
            openedFromBackup_ = true;
        }
    }
    saved_ = values_;
    if (backup) {
        backup_ = std::move(*backup);
    }
}

void FilePreferenceStore::Save() {
    const auto step = [this](SaveStep s) {
        if (hook_) {
            hook_(s);
        }
    };
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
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
        // ENOENT: an earlier Save() stopped between its two renames; the backup is in place.
        if (std::rename(path_.c_str(), backupPath_.c_str()) != 0 && errno != ENOENT) {
            throw IoError("move to backup", path_);
        }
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
