#include "scenes/DebugPlayerAsset.hpp"

#include "content/AbilityAsset.hpp"
#include "content/PlayerBaseDataAsset.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/LevelData.hpp"
#include "records/PlayerSaveData.hpp"
#include "rules/PlayerDataCalculator.hpp"

namespace rr {

DebugPlayerAsset DebugPlayerAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    DebugPlayerAsset a(AssetReference(r, "playerBaseDataAsset"));
    a.level = r.Int32("level");
    for (const JsonReader& element : r.Array("learnedAbilityList")) {
        a.learnedAbilityList.emplace_back(element);
    }
    a.bonousBattleParameter = AssetFile::ReadBattleParameter(r.Object("bonousBattleParameter"));
    return a;
}

PlayerData DebugPlayerAsset::Data() const {
    // The rr:: qualifier is needed: inside this class the bare name finds the accessor
    // PlayerBaseDataAsset(), not the asset type.
    const PlayerBaseData hero = playerBaseDataAsset.Resolve(
        [](const std::string& p) { return rr::PlayerBaseDataAsset::Read(p).Data(); });
    std::vector<AbilityExperienceData> entries;
    entries.reserve(learnedAbilityList.size());
    for (const AssetReference& ref : learnedAbilityList) {
        const Ability ability =
            ref.Resolve([](const std::string& p) { return AbilityAsset::Read(p).Data(); });
        entries.emplace_back(ability.Id(), ability.ReleaseCondition().Point());
    }
    // Level 5, for example, gives 125 total experience. The save lives only for the calculation
    // below.
    const PlayerSaveData save(hero.Id(), LevelData::FromLevel(level).TotalExperience(),
                              bonousBattleParameter, std::move(entries),
                              AbilityExperienceData::EmptyAblityId);
    return PlayerDataCalculator::CalculatePlayerData(hero, save);
}

}  // namespace rr
