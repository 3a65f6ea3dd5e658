/*
 * Maps asset paths to their texts in memory, where putting a path again replaces its text.
 */
#pragma once

#include <map>
#include <string>

#include "platform/services/AssetCatalogue.hpp"

namespace rr {

// Assets held in memory, for tests: Put("GameData/Quest/Quest00001", text).
class MemoryAssetCatalogue final : public AssetCatalogue {
public:
    void Put(std::string path, std::string text);
    void Remove(const std::string& path);

    std::string LoadText(std::string_view path) const override;
    bool Exists(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    std::string FileName(std::string_view path) const override;

private:
    // The transparent comparator std::less<> lets lookups take a string_view without building a
    // temporary string; the ordering is also what List relies on.
    std::map<std::string, std::string, std::less<>> assets_;
};

}  // namespace rr
