#pragma once

// The shipped assets with a few test files laid over them: Put() adds or replaces an asset,
// everything else comes from the base catalogue.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"

namespace rr::test {

class OverlayAssetCatalogue final : public AssetCatalogue {
public:
    explicit OverlayAssetCatalogue(const AssetCatalogue& base) : base_(base) {}

    void Put(std::string path, std::string text) { over_.Put(std::move(path), std::move(text)); }

    std::string LoadText(std::string_view path) const override {
        return over_.Exists(path) ? over_.LoadText(path) : base_.LoadText(path);
    }
    bool Exists(std::string_view path) const override {
        return over_.Exists(path) || base_.Exists(path);
    }
    std::vector<std::string> List(std::string_view folder) const override {
        return base_.List(folder);
    }
    std::string FileName(std::string_view path) const override {
        return over_.Exists(path) ? over_.FileName(path) : base_.FileName(path);
    }

private:
    const AssetCatalogue& base_;
    MemoryAssetCatalogue over_;
};

}  // namespace rr::test
