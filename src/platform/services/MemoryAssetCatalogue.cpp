/*
 * Keeps texts in a sorted map under paths without an extension; ".json" is added only for names
 * shown in messages. Paths go through CheckPath before they are stored, looked up or listed, but
 * not before removal.
 */
#include "platform/services/MemoryAssetCatalogue.hpp"

namespace rr {

void MemoryAssetCatalogue::Put(std::string path, std::string text) {
    CheckPath(path);
    assets_[std::move(path)] = std::move(text);
}

void MemoryAssetCatalogue::Remove(const std::string& path) {
    assets_.erase(path);
}

std::string MemoryAssetCatalogue::FileName(std::string_view path) const {
    return std::string(path) + ".json";
}

std::string MemoryAssetCatalogue::LoadText(std::string_view path) const {
    CheckPath(path);
    const auto it = assets_.find(path);
    if (it == assets_.end()) {
        throw AssetNotFoundError(FileName(path) + ": no such asset file");
    }
    return it->second;
}

bool MemoryAssetCatalogue::Exists(std::string_view path) const {
    CheckPath(path);
    return assets_.find(path) != assets_.end();
}

std::vector<std::string> MemoryAssetCatalogue::List(std::string_view folder) const {
    CheckPath(folder);
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> out;
    // Keys sharing a prefix are neighbours in the sorted map, so the walk stops at the first
    // mismatch.
    for (auto it = assets_.lower_bound(prefix);
         it != assets_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        // A further slash means a subfolder: listing "A" gives "A/x" but not "A/B/y".
        if (it->first.find('/', prefix.size()) == std::string::npos) {
            out.push_back(it->first);
        }
    }
    return out;
}

}  // namespace rr
