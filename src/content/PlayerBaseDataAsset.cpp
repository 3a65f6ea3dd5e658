/*
 * Turns one authored hero file into a PlayerBaseData record in two steps. Read copies the fields
 * out of the JSON and keeps the abilities as references, and Data later resolves those references
 * and builds the record.
 */
#include "content/PlayerBaseDataAsset.hpp"

#include "content/AbilityAsset.hpp"

namespace rr {

PlayerBaseDataAsset PlayerBaseDataAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    PlayerBaseDataAsset a;
    a.id_ = r.Int64("id");
    a.name_ = r.String("name");
    a.sprite_ = AssetFile::ReadAssetName(r, "sprite");
    a.animatorController_ = AssetFile::ReadAssetName(r, "animatorController");
    a.initialParameter_ = AssetFile::ReadBattleParameter(r.Object("initialParameter"));
    a.initialLimitParameter_ = AssetFile::ReadBattleParameter(r.Object("initialLimitParameter"));
    a.growRate_ = AssetFile::ReadGrowRate(r.Object("growRate"));
    for (const JsonReader& element : r.Array("abilityList")) {
        a.abilityList_.emplace_back(element);
    }
    return a;
}

PlayerBaseData PlayerBaseDataAsset::Data() const {
    std::vector<Ability> abilities;
    abilities.reserve(abilityList_.size());
    for (const AssetReference& ref : abilityList_) {
        // The ability files are read here and not in Read, so each call to Data reads them again,
        // and an error inside an ability file appears only now.
        abilities.push_back(
            ref.Resolve([](const std::string& p) { return AbilityAsset::Read(p).Data(); }));
    }
    return PlayerBaseData(id_, name_, sprite_, animatorController_, initialParameter_,
                          initialLimitParameter_, growRate_, std::move(abilities));
}

}  // namespace rr
