// Every content loader on the same text: the input is put at one asset path and loaded as a
// quest, an opening quest, a hero, an ability and an enemy look, beside the shipped content it may
// refer to. Errors must be std::exception subclasses naming what was wrong.
//
// fuzz-seeds: assets/GameData

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "content/AbilityAsset.hpp"
#include "content/EnemyLookAsset.hpp"
#include "content/OpeningQuestAsset.hpp"
#include "content/PlayerBaseDataAsset.hpp"
#include "content/QuestAsset.hpp"
#include "content/ResourceLoader.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"

namespace {

// The shipped content, copied into memory once.
rr::MemoryAssetCatalogue& Catalogue() {
    static rr::MemoryAssetCatalogue* catalogue = [] {
        auto* memory = new rr::MemoryAssetCatalogue();
        const rr::FileAssetCatalogue files(RR_ASSETS_DIR);
        for (const char* folder :
             {"GameData/Ability", "GameData/EnemyLook", "GameData/OpeningQuest",
              "GameData/PlayerBaseData", "GameData/Quest", "GameData/Debug"}) {
            for (const std::string& path : files.List(folder))
                memory->Put(path, files.LoadText(path));
        }
        return memory;
    }();
    return *catalogue;
}

template <class F>
void Try(F&& load) {
    try {
        load();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rr;
    MemoryAssetCatalogue& assets = Catalogue();
    const ScopedServices services({.assets = &assets});
    const char* path = "GameData/Quest/Quest00099";
    assets.Put(path, std::string(reinterpret_cast<const char*>(data), size));
    Try([&] { ResourceLoader::Load<QuestAsset>(path); });
    Try([&] { ResourceLoader::Load<OpeningQuestAsset>(path); });
    Try([&] { ResourceLoader::Load<PlayerBaseDataAsset>(path); });
    Try([&] { ResourceLoader::Load<AbilityAsset>(path); });
    Try([&] { ResourceLoader::Load<EnemyLookAsset>(path); });
    assets.Remove(path);
    return 0;
}
