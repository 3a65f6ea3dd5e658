#include "scenes/DebugIntroSceneManager.hpp"

#include <algorithm>

#include "content/AbilityAsset.hpp"
#include "content/PlayerBaseDataAsset.hpp"
#include "content/QuestAsset.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "records/LevelData.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/DebugPlayerAsset.hpp"

namespace rr {

void DebugIntroSceneManager::Read(SceneFields& fields) {
    debugPlayer = fields.String("debugPlayer");
    clearedQuests = fields.Strings("clearedQuests");
    questCount = fields.Int("questCount");
    if (questCount < 0)
        fields.Fail("questCount", "expected a count of 0 or more");
}

SaveData DebugIntroSceneManager::PreparedSave() const {
    const DebugPlayerAsset player = DebugPlayerAsset::Read(debugPlayer);
    std::vector<std::int64_t> learned;
    for (const AssetReference& ref : player.LearnedAbilityList()) {
        learned.push_back(
            ref.Resolve([](const std::string& p) { return AbilityAsset::Read(p).Data(); }).Id());
    }
    const PlayerBaseData hero = player.PlayerBaseDataAsset().Resolve(
        [](const std::string& p) { return PlayerBaseDataAsset::Read(p).Data(); });
    std::vector<AbilityExperienceData> entries;
    // The hero's own list decides the entries, so a learned id the hero does not have is dropped.
    // With abilities A, B and C and only B learned, at a release point of 30, the entries are A 0,
    // B 30 and C 0.
    for (const Ability& ability : hero.AbilityList()) {
        const bool isLearned =
            std::find(learned.begin(), learned.end(), ability.Id()) != learned.end();
        entries.emplace_back(ability.Id(), isLearned ? ability.ReleaseCondition().Point() : 0);
    }
    // Chosen in its own statement because the entries are moved away in the next one.
    const std::int64_t next = SaveDataUtility::DecisionNextAblity(entries, hero.AbilityList());
    PlayerSaveData state(hero.Id(), LevelData::FromLevel(player.Level()).TotalExperience(),
                         player.BonousBattleParameter(), std::move(entries), next);
    std::vector<std::int64_t> cleared;
    for (const std::string& path : clearedQuests)
        cleared.push_back(QuestAsset::Read(path).Data().Id());
    return SaveData("", std::move(cleared), 0, questCount, true, std::move(state));
}

void DebugIntroSceneManager::Start() {
    // Stored before the scene change is asked for, so the save is in place when "main" starts.
    SaveDataUtility::PutSaveData(PreparedSave());
    engine().LoadScene("main");
}

}  // namespace rr
