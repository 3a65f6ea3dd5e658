#include "save/SaveDataUtility.hpp"

#include <algorithm>

#include "content/AssetFile.hpp"
#include "content/FindById.hpp"
#include "content/ResourceLoader.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/PreferenceStore.hpp"
#include "records/LevelDataCalculator.hpp"
#include "records/MathfEx.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerData.hpp"
#include "records/Quest.hpp"
#include "records/SaveData.hpp"
#include "rules/BattleParameterCalculator.hpp"
#include "rules/InvalidOperationError.hpp"
#include "rules/PlayerDataCalculator.hpp"
#include "save/SaveDataSerializer.hpp"

namespace rr {

namespace {

// Copies everything except the player. The constructor takes the rebirth count before the quest
// count, both 64-bit integers, so swapping them would compile and mix up the two counters.
SaveData WithPlayer(const SaveData& s, PlayerSaveData player) {
    return SaveData(s.UserId(), s.ClearedQuestIdList(), s.RebirthCount(), s.QuestCount(),
                    s.FinishedTutorial(), std::move(player));
}

bool Contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Reaching the release point exactly is enough: with a release point of 50, 49 points are not
// learned and 50 are. A release point of 0 makes an ability learned from the start.
bool IsLearned(const AbilityExperienceData& entry, const Ability& ability) {
    return entry.AbilityPoint() >= ability.ReleaseCondition().Point();
}

}  // namespace

bool SaveDataUtility::HasSaveData() {
    return GameServices::Preferences().HasKey(Key);
}

SaveData SaveDataUtility::LoadSaveData() {
    // An absent key and an empty text are different cases: the first is reported here, the second
    // goes to the parser and fails there.
    const std::optional<std::string> text = GameServices::Preferences().GetString(Key);
    if (!text) {
        throw InvalidOperationError("No SaveData");
    }
    return SaveDataSerializer::Deserialize(*text, "preference \"SaveData\"");
}

void SaveDataUtility::PutSaveData(const SaveData& saveData) {
    PreferenceStore& store = GameServices::Preferences();
    // The text is complete before the store is touched, so a failure while building it leaves the
    // stored save as it was.
    store.SetString(Key, SaveDataSerializer::Serialize(saveData));
    store.Save();
}

SaveData SaveDataUtility::CreateInitialSaveData(const std::string& userId) {
    const std::vector<PlayerBaseData> heroes = ResourceLoader::LoadPlayerBaseDataList();
    // Calling front() on an empty list is undefined, so this check has to come before the save is
    // built.
    if (heroes.empty()) {
        throw ContentError(std::string(ResourceLoader::PlayerBaseDataFolder) +
                           ": no hero asset; a new save needs one");
    }
    return SaveData(userId, {}, 0, 0, false, ConvertInitialSaveData(heroes.front()));
}

// Gives every ability an entry at 0 points and starts with the first one that depends on nothing.
// With abilities 10 (needs 11), 11 and 12 (both need nothing), the entries are 10, 11, 12 and the
// current one is 11. If all have dependencies, the current id stays EmptyAblityId.
PlayerSaveData SaveDataUtility::ConvertInitialSaveData(const PlayerBaseData& hero) {
    std::vector<AbilityExperienceData> entries;
    entries.reserve(hero.AbilityList().size());
    std::int64_t current = AbilityExperienceData::EmptyAblityId;
    for (const Ability& a : hero.AbilityList()) {
        entries.emplace_back(a.Id(), 0);
        // The first test stops the search after a match; without it the last independent ability
        // would win instead of the first.
        if (current == AbilityExperienceData::EmptyAblityId &&
            a.ReleaseCondition().DependentAbilityIdList().empty()) {
            current = a.Id();
        }
    }
    // Total experience starts at 1, the same value ResetLevelAndQuest goes back to.
    return PlayerSaveData(hero.Id(), 1, BattleParameter(), std::move(entries), current);
}

SaveData SaveDataUtility::MigrateSaveData(const SaveData& saveData) {
    return MigrateSaveData(saveData, LoadPlayerBaseData(saveData));
}

// Walks the hero's abilities rather than the stored entries, which fixes both order and content.
// Stored points 1:5, 2:3, 9:7 against a hero with abilities 2, 1, 4 become 2:3, 1:5, 4:0; the
// points of 9 are gone. The id being learned is carried over even if the hero lacks it, and
// UpdatePlayerDataWithAbilityPoint replaces it when points next arrive.
SaveData SaveDataUtility::MigrateSaveData(const SaveData& saveData, const PlayerBaseData& hero) {
    const PlayerSaveData& p = saveData.PlayerSaveData();
    const std::vector<AbilityExperienceData>& stored = p.AbilityExperienceDataList();
    std::vector<AbilityExperienceData> entries;
    entries.reserve(hero.AbilityList().size());
    for (const Ability& a : hero.AbilityList()) {
        const auto it =
            std::find_if(stored.begin(), stored.end(),
                         [&](const AbilityExperienceData& e) { return e.AbilityId() == a.Id(); });
        entries.push_back(it != stored.end() ? *it : AbilityExperienceData(a.Id(), 0));
    }
    return WithPlayer(saveData, PlayerSaveData(p.Id(), p.TotalExperience(), p.GrowBonousParameter(),
                                               std::move(entries), p.CurrentLearningAbilityId()));
}

PlayerBaseData SaveDataUtility::LoadPlayerBaseData(const SaveData& saveData) {
    return ResourceLoader::LoadPlayerBaseData(saveData.PlayerSaveData().Id());
}

PlayerData SaveDataUtility::LoadPlayerData(const SaveData& saveData) {
    return PlayerDataCalculator::CalculatePlayerData(LoadPlayerBaseData(saveData),
                                                     saveData.PlayerSaveData());
}

SaveData SaveDataUtility::LearnAbilityAndLevelUp(const SaveData& saveData,
                                                 const AbstractQuest& quest) {
    // The order matters because the level bonus is calculated from the ability entries: an ability
    // completed by this quest's points is already in them when the levels are counted.
    return UpdateLevelData(UpdateAbility(saveData, quest), quest);
}

SaveData SaveDataUtility::UpdateAbility(const SaveData& saveData, const AbstractQuest& quest) {
    return WithPlayer(saveData, UpdatePlayerDataWithAbilityPoint(saveData.PlayerSaveData(),
                                                                 LoadPlayerBaseData(saveData),
                                                                 quest.AbilityPoint()));
}

PlayerSaveData SaveDataUtility::UpdatePlayerDataWithAbilityPoint(const PlayerSaveData& state,
                                                                 const PlayerBaseData& hero,
                                                                 std::int32_t add) {
    // With nothing being learned, as after the last ability is completed, the points are dropped.
    if (!state.IsLearningAbility()) {
        return state;
    }
    const Ability* a = FindAbility(hero.AbilityList(), state.CurrentLearningAbilityId());
    if (a == nullptr) {
        // The content dropped the ability this save was learning: move on to the next one the
        // hero can learn, and give it the points, rather than stalling forever.
        const std::int64_t next =
            DecisionNextAblity(state.AbilityExperienceDataList(), hero.AbilityList());
        // Only the current id differs from the input; the points are still to be added by the call
        // below.
        const PlayerSaveData moved(state.Id(), state.TotalExperience(), state.GrowBonousParameter(),
                                   state.AbilityExperienceDataList(), next);
        // The call below is made only with an id found in the hero's list, so it passes the lookup
        // that failed here and the recursion goes one level deep at most.
        if (next == AbilityExperienceData::EmptyAblityId ||
            FindAbility(hero.AbilityList(), next) == nullptr) {
            return moved;
        }
        return UpdatePlayerDataWithAbilityPoint(moved, hero, add);
    }
    const std::optional<AbilityExperienceData> e = state.LearningAbilityExperienceData();
    const std::int32_t point = a->ReleaseCondition().Point();
    // In 64 bits: a sum past the 32-bit range is more points, not fewer.
    const std::int64_t sum = static_cast<std::int64_t>(add) + (e ? e->AbilityPoint() : 0);
    // With a release point of 100, 90 + 30 gives 120 and is stored as 100, while 10 - 15 gives -5
    // and is stored as 0. The cast is reached only for sums from 0 to the release point, so it
    // loses nothing.
    const std::int32_t newPoints =
        sum < 0 ? 0 : (sum > point ? point : static_cast<std::int32_t>(sum));

    std::vector<AbilityExperienceData> entries;
    entries.reserve(state.AbilityExperienceDataList().size() + 1);
    for (const AbilityExperienceData& entry : state.AbilityExperienceDataList()) {
        entries.push_back(entry.AbilityId() == a->Id() ? AbilityExperienceData(a->Id(), newPoints)
                                                       : entry);
    }
    if (!e) {
        // No entry yet (a save that was not migrated): the points get one at the end.
        entries.emplace_back(a->Id(), newPoints);
    }
    // The updated entries are passed, not those of the input: in the old ones the completed
    // ability would still count as unlearned and could be chosen again, and abilities depending on
    // it would stay closed. If abilities remain but none can be learned, the exception leaves the
    // caller with its old save.
    const std::int64_t next = sum < point ? state.CurrentLearningAbilityId()
                                          : DecisionNextAblity(entries, hero.AbilityList());
    return PlayerSaveData(state.Id(), state.TotalExperience(), state.GrowBonousParameter(),
                          std::move(entries), next);
}

SaveData SaveDataUtility::UpdateLevelData(const SaveData& saveData, const AbstractQuest& quest) {
    const PlayerSaveData& p = saveData.PlayerSaveData();
    const LevelData before = p.LevelData();
    const LevelData after = LevelDataCalculator::CalculateLevelUpData(before, quest);
    const std::int32_t gained = MathfEx::WrapSub(after.Level(), before.Level());
    const PlayerBaseData hero = LoadPlayerBaseData(saveData);
    // The bonus per level is worked out once from the present abilities and multiplied by the
    // levels gained. Going from level 3 to 5 with 2 attack per level adds 4 attack; with no level
    // gained the factor is 0 and only the experience changes.
    const BattleParameter bonus =
        gained * BattleParameterCalculator::CalculateBattleParameterGrowBonous(
                     hero.AbilityList(), p.AbilityExperienceDataList());
    return WithPlayer(
        saveData, PlayerSaveData(p.Id(), after.TotalExperience(), p.GrowBonousParameter() + bonus,
                                 p.AbilityExperienceDataList(), p.CurrentLearningAbilityId()));
}

SaveData SaveDataUtility::UpdateQuestId(const SaveData& s, const Quest& quest) {
    std::vector<std::int64_t> cleared = s.ClearedQuestIdList();
    // Only the list grows here; the quest count is a separate step, IncrementQuestCount.
    cleared.push_back(quest.Id());
    return SaveData(s.UserId(), std::move(cleared), s.RebirthCount(), s.QuestCount(),
                    s.FinishedTutorial(), s.PlayerSaveData());
}

SaveData SaveDataUtility::IncrementQuestCount(const SaveData& s) {
    return SaveData(s.UserId(), s.ClearedQuestIdList(), s.RebirthCount(),
                    MathfEx::WrapAdd64(s.QuestCount(), 1), s.FinishedTutorial(),
                    s.PlayerSaveData());
}

// Choosing an ability that is already learned does not stall the save: the next points find it
// full, are dropped, and the choice moves on.
SaveData SaveDataUtility::UpdateCurrentAbility(const SaveData& s, const Ability& ability) {
    const PlayerSaveData& p = s.PlayerSaveData();
    return WithPlayer(s, PlayerSaveData(p.Id(), p.TotalExperience(), p.GrowBonousParameter(),
                                        p.AbilityExperienceDataList(), ability.Id()));
}

// The save holds experience and no level, so the level is reset through the experience. The grow
// bonus has to go with it, or levels gained again would be added on top of the bonus from before
// the rebirth.
SaveData SaveDataUtility::ResetLevelAndQuest(const SaveData& s) {
    const PlayerSaveData& p = s.PlayerSaveData();
    return SaveData(s.UserId(), {}, MathfEx::WrapAdd64(s.RebirthCount(), 1), 0,
                    s.FinishedTutorial(),
                    PlayerSaveData(p.Id(), 1, BattleParameter(), p.AbilityExperienceDataList(),
                                   p.CurrentLearningAbilityId()));
}

SaveData SaveDataUtility::FinishTutorial(const SaveData& s) {
    return SaveData(s.UserId(), s.ClearedQuestIdList(), s.RebirthCount(), s.QuestCount(), true,
                    s.PlayerSaveData());
}

// Sorts the entries into learned and unlearned, then takes the first unlearned one that is open.
// With 1 learned, 2 needing 3, and 3 needing 1, the entries 1, 2, 3 give 3: ability 2 comes first
// but its dependency is missing.
std::int64_t SaveDataUtility::DecisionNextAblity(const std::vector<AbilityExperienceData>& entries,
                                                 const std::vector<Ability>& abilities) {
    std::vector<const Ability*> unlearned;
    std::vector<std::int64_t> released;
    for (const AbilityExperienceData& entry : entries) {
        for (const Ability& a : abilities) {
            // An entry whose ability is not in the list ends up in neither group, so it can
            // neither be chosen nor fulfil a dependency.
            if (a.Id() != entry.AbilityId()) {
                continue;
            }
            if (IsLearned(entry, a)) {
                released.push_back(a.Id());
            } else {
                unlearned.push_back(&a);
            }
        }
    }
    if (unlearned.empty()) {
        return AbilityExperienceData::EmptyAblityId;
    }
    // Runs after all entries are sorted, so an ability may depend on one whose entry comes later.
    for (const Ability* a : unlearned) {
        if (IsReleasedDependent(*a, released)) {
            return a->Id();
        }
    }
    // Reached, for example, when two unlearned abilities depend on each other, or when a
    // dependency has no entry.
    throw InvalidOperationError("Invalid ability State.");
}

bool SaveDataUtility::IsReleasedDependent(const Ability& ability,
                                          const std::vector<std::int64_t>& releasedAbilityIdList) {
    const auto& deps = ability.ReleaseCondition().DependentAbilityIdList();
    return std::all_of(deps.begin(), deps.end(),
                       [&](std::int64_t id) { return Contains(releasedAbilityIdList, id); });
}

std::vector<Ability> SaveDataUtility::FilterLearnedOrSelectableAbilityList(
    const std::vector<Ability>& abilities, const std::vector<AbilityExperienceData>& entries) {
    // The learned ids are gathered over the whole list first, so an ability listed before its
    // dependency is still found. Unlike in DecisionNextAblity, an ability without an entry can be
    // returned; it merely counts as unlearned.
    std::vector<std::int64_t> released;
    for (const Ability& a : abilities) {
        for (const AbilityExperienceData& entry : entries) {
            if (entry.AbilityId() == a.Id() && IsLearned(entry, a)) {
                released.push_back(a.Id());
            }
        }
    }
    std::vector<Ability> out;
    for (const Ability& a : abilities) {
        if (IsReleasedDependent(a, released)) {
            out.push_back(a);
        }
    }
    return out;
}

}  // namespace rr
