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
#include <vector>

#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/services/StorageNotices.hpp"
#include "platform/services/Trace.hpp"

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
    std::optional<Values> values;  // set when the file holds usable values
    std::string problem;           // why an existing file's values cannot be used
    // Members that are not strings: each is dropped alone, the other values stay usable.
    std::vector<std::string> dropped;
};

// Takes the members of a top-level object of strings; a member of another kind is dropped.
class ValueReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Other(); }
    bool boolean(bool) override { return Other(); }
    bool number_integer(number_integer_t) override { return Other(); }
    bool number_unsigned(number_unsigned_t) override { return Other(); }
    bool number_float(number_float_t, const string_t&) override { return Other(); }
    bool binary(binary_t&) override { return Other(); }
    bool string(string_t& s) override {
        if (depth == 0)
            return false;
        if (depth == 1)
            values[key_] = std::move(s);
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth == 0)
            isObject = true;
        else if (depth == 1)
            dropped.push_back(key_);
        ++depth;
        return true;
    }
    bool key(string_t& k) override {
        if (depth == 1)
            key_ = k;
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth == 0)
            return false;
        if (depth == 1)
            dropped.push_back(key_);
        ++depth;
        return true;
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

    Values values;
    std::vector<std::string> dropped;
    bool isObject = false;
    std::string error;

private:
    bool Other() {
        if (depth == 0)
            return false;
        if (depth == 1)
            dropped.push_back(key_);
        return true;
    }

    std::size_t depth = 0;
    std::string key_;
};

// Reads a preference file. A file that is missing or holds no usable values (not JSON, nested
// too deep, not an object, larger than any real one) is reported as such; one that exists but
// cannot be read (permissions, an I/O error, not a regular file) throws, because falling back to
// the backup and saving over the newer file would lose progress.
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
    text.reserve(static_cast<std::size_t>(info.st_size));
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
    if (const std::optional<std::size_t> at = JsonReader::TooDeepAt(text)) {
        read.problem = path.string() + ": nested deeper than " +
                       std::to_string(JsonReader::kMaxDepth) + " levels (at byte " +
                       std::to_string(*at) + ")";
        return read;
    }
    // Read straight into the values, without a tree: a file of many keys costs no more than
    // its text, and no time that grows with the square of the keys.
    ValueReader reader;
    if (!Json::sax_parse(text.begin(), text.end(), &reader) || !reader.isObject) {
        read.problem = reader.error.empty() ? path.string() + " is not a JSON object"
                                            : path.string() + ": not valid JSON (" + reader.error + ")";
        return read;
    }
    read.dropped = std::move(reader.dropped);
    Values values = std::move(reader.values);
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

// Copies `from` to `to` (readable by the user alone) through a temporary file, so that `to` is
// either the old copy or the whole new one.
void CopyAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    FileCloser in{::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) {
        throw IoError("read", from);
    }
    const std::filesystem::path temp = to.string() + ".tmp";
    {
        FileCloser out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        if (out.fd < 0) {
            throw IoError("create", temp);
        }
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                throw IoError("read", from);
            }
            if (n == 0) {
                break;
            }
            WriteAll(out.fd, buffer, static_cast<std::size_t>(n), temp);
        }
        if (::fsync(out.fd) != 0) {
            throw IoError("flush", temp);
        }
    }
    if (std::rename(temp.c_str(), to.c_str()) != 0) {
        throw IoError("rename into place", temp);
    }
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path folder, std::string fileName,
                                         StepHook hook, std::vector<std::string> lastingKeys)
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
    FileRead backup;
    try {
        backup = ReadValues(backupPath_);
    } catch (const std::runtime_error& e) {
        // The backup is only a fallback: while the file itself is good, an unreadable backup
        // costs nothing yet (the next save replaces it). Without a good file it may hold the
        // only copy of the player's progress, so opening stops as for an unreadable file.
        if (!main.values) {
            throw;
        }
        Note(e.what() + std::string("; it is ignored"));
        backupUnreadable_ = true;
        StorageNotices::ReportKind(StorageNotices::BackupUnreadable, fileName + ".bak");
    }
    const auto keepAside = [&] {
        const std::string brokenName = fileName + ".broken";
        try {
            CopyAside(path_, folder / brokenName);
            Note("kept as " + brokenName);
            StorageNotices::ReportKind(StorageNotices::KeptAside, brokenName);
        } catch (const std::runtime_error& e) {
            Note(std::string("it could not be copied aside: ") + e.what());
        }
    };
    if (main.values) {
        values_ = std::move(*main.values);
        fileIsGood_ = true;
        bool damaged = false;
        for (const std::string& key : main.dropped) {
            Note(path_.string() + ": the value of \"" + key + "\" is not a string; it is dropped");
            StorageNotices::ReportKind(StorageNotices::SettingReset, key);
            damaged = true;
        }
        // A key the game never removes is missing, or was dropped above: the file lost it, and
        // the backup's value is the newest one left.
        for (const std::string& key : lastingKeys) {
            if (values_.count(key) != 0 || !backup.values || backup.values->count(key) == 0) {
                continue;
            }
            values_[key] = backup.values->at(key);
            Note(path_.string() + " has no usable \"" + key + "\"; the value of " + fileName +
                 ".bak is used");
            StorageNotices::ReportKind(StorageNotices::RecoveredFromBackup);
            // The file lacks the player's record: it must not replace the backup, which is the
            // only copy of it until the next save is in place.
            fileIsGood_ = false;
            damaged = true;
        }
        if (damaged) {
            keepAside();
        }
    } else {
        if (main.exists) {
            Note(main.problem);
            keepAside();
        }
        if (backup.values) {
            values_ = *backup.values;
            openedFromBackup_ = true;
            if (main.exists) {
                Note("the values of " + fileName + ".bak are used");
                StorageNotices::ReportKind(StorageNotices::RecoveredFromBackup);
            }
        } else if (main.exists) {
            StorageNotices::ReportKind(StorageNotices::StartedAfresh);
        }
    }
    saved_ = values_;
    if (backup.values) {
        backup_ = std::move(*backup.values);
    }
}

void FilePreferenceStore::Note(const std::string& what) {
    problem_ += (problem_.empty() ? "" : "; ") + what;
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
            // A backup that could not be read may not be replaceable either (a folder in its
            // place): the save goes on without one rather than stopping the game.
            if (backupUnreadable_) {
                ::unlink(backupTempPath_.c_str());
                return;
            }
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
    // Compact, and never more than opening reads back: a file the next launch set aside as too
    // large would cost the player the save. Written member by member: the keys are unique and
    // sorted already.
    std::string text = "{";
    for (const auto& [key, value] : values_) {
        if (text.size() > 1)
            text += ',';
        text += Json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        text += ':';
        text += Json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += '}';
    if (text.size() > kMaxFileBytes) {
        const std::string why = "preferences: not saved: the values take " +
                                std::to_string(text.size()) + " bytes, more than the " +
                                std::to_string(kMaxFileBytes >> 20) +
                                " MiB a preference file may be; " + path_.string() +
                                " keeps what was saved before";
        TraceEvent("error", Json{{"message", why}});
        if (refusal_ != why) {
            std::fprintf(stderr, "rebirth-road: %s\n", why.c_str());
        }
        refusal_ = why;
        StorageNotices::ReportKind(StorageNotices::WriteRefused);
        return;
    }
    refusal_.clear();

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
