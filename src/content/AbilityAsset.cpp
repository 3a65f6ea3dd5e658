/*
 * Turns an ability file into a record in two steps: Read parses the fields and keeps each
 * dependency as an unopened path, and Data later opens those files for their ids. A bad dependency
 * file therefore surfaces from Data, not from Read.
 */
#include "content/AbilityAsset.hpp"

namespace rr {

AbilityAsset AbilityAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    AbilityAsset a;
    a.id_ = r.Int64("id");
    a.name_ = r.String("name");
    a.description_ = r.String("description");
    a.abilityType_ = AssetFile::ReadAbilityType(r, "abilityType");
    a.battleParameter_ = AssetFile::ReadBattleParameter(r.Object("battleParameter"));
    a.abilityReleasePoint_ = r.Int32("abilityReleasePoint");
    for (const JsonReader& element : r.Array("dependentAbilityList")) {
        a.dependentAbilityList_.emplace_back(element);
    }
    return a;
}

Ability AbilityAsset::Data() const {
    std::vector<std::int64_t> ids;
    ids.reserve(dependentAbilityList_.size());
    for (const AssetReference& ref : dependentAbilityList_) {
        // Resolve turns a failure in the dependency's file into an error naming this file and
        // field.
        ids.push_back(ref.Resolve([](const std::string& p) { return AbilityAsset::Read(p).Id(); }));
    }
    return Ability(id_, name_, description_, abilityType_, battleParameter_,
                   AbilityReleaseCondition(std::move(ids), abilityReleasePoint_));
}

}  // namespace rr
