#pragma once

#include <filesystem>
#include <map>

#include "platform/services/AssetCatalogue.hpp"

namespace rr {

// The assets as JSON files below a root folder: "GameData/Quest/Quest00001" is
// `<root>/GameData/Quest/Quest00001.json`. The files do not change while the game runs, so each
// is parsed once (LoadJson) and the value shared by every later load: a scene that is loaded
// again and again reads no file twice.
class FileAssetCatalogue final : public AssetCatalogue {
public:
    explicit FileAssetCatalogue(std::filesystem::path root);

    std::string LoadText(std::string_view path) const override;
    bool Exists(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;
    std::string FileName(std::string_view path) const override;
    std::shared_ptr<const Json> LoadJson(std::string_view path) const override;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string prefix_;  // root_ as a string, ending in a separator unless it is empty
    mutable std::map<std::string, std::shared_ptr<const Json>, std::less<>> parsed_;
    // The language parsed_ was translated into (Translation::Generation).
    mutable unsigned generation_ = 0;
};

}  // namespace rr
