// Scene files: whatever the text, building it either works or raises an error, and a scene that
// was built survives a frame on the headless backend. The shipped prefabs and theme are there to
// be placed and included; the engine's own components are the ones registered.
//
// fuzz-seeds: assets/Prefabs

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "support/TestGame.hpp"

namespace {

// The shipped assets with the input laid over them as "Scenes/fuzz".
class Overlay final : public rr::AssetCatalogue {
public:
    explicit Overlay(const rr::AssetCatalogue& base) : base_(base) {}
    std::string text;
    std::string LoadText(std::string_view path) const override {
        return path == "Scenes/fuzz" ? text : base_.LoadText(path);
    }
    bool Exists(std::string_view path) const override {
        return path == "Scenes/fuzz" || base_.Exists(path);
    }
    std::vector<std::string> List(std::string_view folder) const override {
        return base_.List(folder);
    }
    std::string FileName(std::string_view path) const override { return base_.FileName(path); }
    // Parsed afresh every time: the input changes under the same path.
    std::shared_ptr<const rr::Json> LoadJson(std::string_view path) const override {
        return path == "Scenes/fuzz" ? AssetCatalogue::LoadJson(path) : base_.LoadJson(path);
    }

private:
    const rr::AssetCatalogue& base_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rr::FileAssetCatalogue files(RR_ASSETS_DIR);
    static Overlay assets(files);
    assets.text.assign(reinterpret_cast<const char*>(data), size);
    const rr::ScopedServices services({.assets = &assets});
    rr::headless::TestGame game({540.0f, 960.0f});
    try {
        game.Start("fuzz", rr::SceneFile::Builder("fuzz"));
        game.Step();
    } catch (const std::exception&) {
    }
    return 0;
}
