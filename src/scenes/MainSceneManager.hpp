#pragma once

// Drives the scene "main", the hub between battles: the hero walks in from its marker, the menu
// fades in, and the menu's buttons open one panel at a time in its place. Choosing a quest (or,
// once the dragon has come, pressing the quest button) stores the quest's id, fades the music,
// walks the hero off while the picture goes black, and loads "battle" three seconds later.
// From that choice on, no menu or list input does anything: a second tap could otherwise start
// a second quest and overwrite the stored id.

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/SaveData.hpp"

namespace rr {

class Ability;
class AbilityListView;
class Animator;
class BlackCover;
class Engine;
class MainView;
class PlayerSaveData;
class Quest;
class QuestListView;
class SceneFields;
class SoundConfigView;
class StatusView;
class Transform;

class MainSceneManager : public Component {
public:
    // The fade time of every panel change in this scene.
    static constexpr float Duration = 0.25f;
    // After a quest is chosen: the wait before the hero walks off, the walk and the cover
    // darkening, and the wait from there to the load of "battle".
    static constexpr float WalkOffDelay = 1.0f;
    static constexpr float WalkDuration = 1.0f;
    static constexpr float BattleLoadDelay = 2.0f;
    // The hero's walk in from its marker and the delay of the menu's fade-in.
    static constexpr float MenuShowDelay = 1.0f;
    static constexpr float CoverClearDuration = 1.5f;


    // "mainView", "statusView", "questListView", "abilityListView", "soundConfigView",
    // "blackCover", "playerAnimator", "initialPosition", "lastPosition" and "emergencyQuestLabel"
    // (the quest button's text once the dragon has come); optional "emergencyQuestColor" (the
    // quest button's tint then) and "emergencyDangerMark" (shown on it when the hero is below
    // the dragon's safe strength, as the quest list marks a quest).
    void Read(SceneFields& fields);

    // A quest has been chosen; every later menu or list input is ignored.
    bool QuestStarted() const { return questStarted_; }
    const rr::SaveData& SaveData() const { return *saveData_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine Enter();
    // The dragon's arrival is sounded once the menu has come up.
    Routine SoundTheAlarm();
    Routine StartQuest(Quest quest);
    void ChangeWithEmergency();
    void OnClickQuestListButton();
    void OnClickQuestListCloseButton();
    void OnSelectQuest(const Quest& quest);
    void OnClickEmergencyButton();
    void OnClickAbilityButton();
    void OnClickAbilityListCloseButton();
    void OnSelectPlayerAbility(const PlayerSaveData& playerSaveData, const Ability& ability);
    // The save's hero among the authored ones; throws std::logic_error naming the id when it
    // is not there.
    const PlayerBaseData& Hero() const;
    void OnClickStatusButton();
    void OnClickStatusCloseButton();
    void OnClickSoundConfigButton();
    void OnClickSoundConfigCloseButton();
    // Menu and list input counts only until a quest is chosen.
    bool Accepts() const { return !questStarted_; }

    MainView* mainView = nullptr;
    StatusView* statusView = nullptr;
    QuestListView* questListView = nullptr;
    AbilityListView* abilityListView = nullptr;
    SoundConfigView* soundConfigView = nullptr;
    BlackCover* blackCover = nullptr;
    Animator* playerAnimator = nullptr;
    Transform* initialPosition = nullptr;
    Transform* lastPosition = nullptr;
    std::string emergencyQuestLabel;
    std::optional<Color> emergencyQuestColor;
    GameObject* emergencyDangerMark = nullptr;
    bool emergencyUp = false;
    Vec3 defaultPosition;
    std::vector<PlayerBaseData> playerBaseDataList;
    std::optional<rr::SaveData> saveData_;
    bool questStarted_ = false;
};

}  // namespace rr
