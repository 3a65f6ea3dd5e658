#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rr {

class AbstractQuest;
class Ability;
class AbilityExperienceData;
class PlayerBaseData;
class PlayerData;
class PlayerSaveData;
class Quest;
class SaveData;

// The save's store operations and the rules that turn the events of play into a new save.
// Every rule is pure: it returns a new record and never changes its input. The store is
// GameServices::Preferences(); heroes come from the content catalogue.
class SaveDataUtility {
public:
    // The preference key of the save.
    static constexpr const char* Key = "SaveData";

    // Whether the store holds a save.
    static bool HasSaveData();
    // The stored save. Throws InvalidOperationError when none is stored, and JsonError naming
    // "SaveData" and the field when its text cannot be read.
    static SaveData LoadSaveData();
    // Stores the save's compact JSON under "SaveData" and has the store write to disk.
    static void PutSaveData(const SaveData& saveData);
    // A new player's save with the first hero of the content (ContentError when there is none).
    static SaveData CreateInitialSaveData(const std::string& userId);
    // Brings the save's ability entries in line with its hero's current ability list: one entry
    // per ability in the hero's order, the first stored entry of each kept, new ones at 0 points.
    static SaveData MigrateSaveData(const SaveData& saveData);
    // The same against a given hero.
    static SaveData MigrateSaveData(const SaveData& saveData, const PlayerBaseData& hero);
    // The hero named by the save.
    static PlayerBaseData LoadPlayerBaseData(const SaveData& saveData);
    // The hero of the save as it fights now.
    static PlayerData LoadPlayerData(const SaveData& saveData);

    // A cleared quest's ability points first, then its experience.
    static SaveData LearnAbilityAndLevelUp(const SaveData& saveData, const AbstractQuest& quest);
    // Gives the quest's ability points to the ability being learned.
    static SaveData UpdateAbility(const SaveData& saveData, const AbstractQuest& quest);
    // Adds points to the ability being learned (clamped to its release point; the surplus is
    // dropped) and moves to the next ability once it is learned. If the save is learning an
    // ability the hero no longer has, the next learnable ability takes its place first.
    static PlayerSaveData UpdatePlayerDataWithAbilityPoint(const PlayerSaveData& playerSaveData,
                                                           const PlayerBaseData& playerBaseData,
                                                           std::int32_t additionalAbilityPoint);
    // Adds the quest's experience and the grow bonus of every level gained.
    static SaveData UpdateLevelData(const SaveData& saveData, const AbstractQuest& quest);
    // Appends the quest's id to the cleared list, even when it is already there.
    static SaveData UpdateQuestId(const SaveData& saveData, const Quest& quest);
    static SaveData IncrementQuestCount(const SaveData& saveData);
    // Makes `ability` the one being learned; no check is made, gathered points stay.
    static SaveData UpdateCurrentAbility(const SaveData& saveData, const Ability& ability);
    // The rebirth: level 1, no bonus, no cleared quests, count 0, rebirth count + 1; abilities,
    // the current ability, the user id and the tutorial flag are kept.
    static SaveData ResetLevelAndQuest(const SaveData& saveData);
    static SaveData FinishTutorial(const SaveData& saveData);

    // The first unlearned ability (entry order) whose dependencies are all learned;
    // EmptyAblityId when everything is learned. Throws InvalidOperationError "Invalid ability
    // State." when abilities remain but none can be learned.
    static std::int64_t DecisionNextAblity(
        const std::vector<AbilityExperienceData>& abilityExperienceDataList,
        const std::vector<Ability>& abilityList);
    // Every dependency of the ability is among the released ids (true for none).
    static bool IsReleasedDependent(const Ability& ability,
                                    const std::vector<std::int64_t>& releasedAbilityIdList);
    // The abilities, in list order, whose dependencies are all learned.
    static std::vector<Ability> FilterLearnedOrSelectableAbilityList(
        const std::vector<Ability>& abilityList,
        const std::vector<AbilityExperienceData>& abilityExperienceDataList);

private:
    static PlayerSaveData ConvertInitialSaveData(const PlayerBaseData& playerBaseData);
};

}  // namespace rr
