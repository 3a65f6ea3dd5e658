#include "platform/services/DataFolder.hpp"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace rr {

namespace {

// The files the game writes in its data folder, by name. A temporary file is one of these with
// ".tmp" added (the preference store, the copies kept aside).
constexpr std::string_view kOwnFiles[] = {
    "preferences.json",     "preferences.json.bak", "preferences.json.broken",
    "SaveData.broken",      "SaveData.broken.txt",  "analytics.jsonl",
    ".lock",
    // The rolling record of the session and the previous one, and the folder of those kept
    // after an error.
    "session.rrrec",        "session.previous.rrrec", "kept",
};

constexpr std::string_view kTemporarySuffix = ".tmp";

}  // namespace

bool DataFolder::IsOwnTemporaryFile(std::string_view name) {
    if (name.size() <= kTemporarySuffix.size() ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    const std::string_view target = name.substr(0, name.size() - kTemporarySuffix.size());
    for (const std::string_view own : kOwnFiles) {
        if (target == own && (own.rfind("preferences.json", 0) == 0 || own.rfind("SaveData", 0) == 0))
            return true;
    }
    return false;
}

bool DataFolder::IsOwnFile(std::string_view name) {
    for (const std::string_view own : kOwnFiles) {
        if (name == own)
            return true;
    }
    return IsOwnTemporaryFile(name);
}

void DataFolder::Create(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // From the top down, so that every folder made here gets the mode, not only the last.
    std::vector<fs::path> missing;
    for (fs::path p = fs::absolute(folder, ec); !p.empty() && !fs::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!fs::create_directory(*it, ec) && ec) {
            throw std::runtime_error("data folder: cannot create " + it->string() + ": " +
                                     ec.message());
        }
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!fs::is_directory(folder, ec)) {
        throw std::runtime_error("data folder: " + folder.string() + " is not a folder");
    }
    if (!missing.empty())
        return;
    // A folder that holds only what the game put there is the game's: it is the user's alone,
    // like one made here. A symbolic link names a folder of the user's choosing.
    if (fs::is_symlink(folder, ec))
        return;
    const fs::perms mode = fs::status(folder, ec).permissions();
    if (ec || (mode & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none)
        return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsOwnFile(it->path().filename().string()))
            return;
    }
    if (!ec)
        fs::permissions(folder, fs::perms::group_all | fs::perms::others_all,
                        fs::perm_options::remove, ec);
}

void DataFolder::RemoveLeftovers(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (IsOwnTemporaryFile(p.filename().string()) && it->is_regular_file(ec)) {
            fs::remove(p, ec);
        }
    }
}

}  // namespace rr
