/*
 * Creates the data folder with access for its owner alone and clears temporary files left directly
 * inside it. Create throws on failure, while RemoveLeftovers ignores errors.
 */
#include "platform/services/DataFolder.hpp"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace rr {

void DataFolder::Create(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // From the top down, so that every folder made here gets the mode, not only the last.
    std::vector<fs::path> missing;
    // Climbs until an existing folder is met; the root is its own parent, hence the break.
    for (fs::path p = fs::absolute(folder, ec); !p.empty() && !fs::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // A false result without an error means the folder already exists, perhaps made meanwhile
        // by another process, and is accepted.
        if (!fs::create_directory(*it, ec) && ec) {
            throw std::runtime_error("data folder: cannot create " + it->string() + ": " +
                                     ec.message());
        }
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    if (!fs::is_directory(folder, ec)) {
        throw std::runtime_error("data folder: " + folder.string() + " is not a folder");
    }
}

void DataFolder::RemoveLeftovers(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // Only regular files go; sub-folders are neither entered nor removed.
        if (p.extension() == ".tmp" && it->is_regular_file(ec)) {
            fs::remove(p, ec);
        }
    }
}

}  // namespace rr
