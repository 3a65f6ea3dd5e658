#pragma once

// Drives the scene "battle": one quest of the main game from its title card to its outcome.
// The quest is the one the main scene stored under "CurrentSelectedQuestKey". The card drops in
// over black while the battle (or, for a lone enemy, the boss) music starts, leaves, and the
// cover clears while the fight begins. A clear stores the rewards first, then shows the ability
// and level results and loads "ending" after the last quest, "main" otherwise. A death without
// a revival reports "dead", stores the reborn hero and plays the game-over story, then "main".
//
// A stored id that is missing or names no quest (a damaged preference file) sends the player
// back to "main" with the save untouched; the reason goes to the trace as an error.
//
// Each outcome goes to the trace as a "battle" event: the quest, "win" or "loss", the hero's
// strength and level at the start, the quest's safe strength, whether its danger mark showed,
// the lowest hit points over the fight as a share of the maximum, and whether the hero died
// and was revived. The balance report reads these.

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Component.hpp"
#include "records/SaveData.hpp"

namespace rr {

class AbilityLearnView;
class AbstractBattleController;
class BlackCover;
class Engine;
class GameOverController;
class LevelUpView;
class Quest;
class QuestView;
class SceneFields;

class BattleSceneManager : public Component {
public:
    // The opening: the wait before the music, the card's descent, its rest and its exit, and
    // the cover's clearing once the fight has begun.
    static constexpr float MusicDelay = 0.1f;
    static constexpr float CardMoveDuration = 0.5f;
    static constexpr float CardRestDuration = 1.5f;
    static constexpr float CoverClearDuration = 0.5f;
    // The result: the half-darkening behind the panels and the fade to black after them.
    static constexpr float HalfCoverDuration = 1.0f;
    static constexpr float BlackCoverDuration = 1.5f;
    // The game over: the wait after the "dead" event, and after the story.
    static constexpr float DeadDelay = 1.0f;
    static constexpr float AfterStoryDelay = 3.0f;


    // "battleController", "questView", "gameOverController", "blackCover", "levelUpView" and
    // "abilityLearnView".
    void Read(SceneFields& fields);

    // The quest being played; empty when the stored selection named none.
    const Quest* CurrentQuest() const { return quest_.get(); }
    // The record as loaded when the scene was created.
    const rr::SaveData& SaveData() const { return *saveData_; }

protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    Routine Run();
    Routine Opening();
    void OnSucceedQuest();
    void OnFailedQuest();
    void TraceOutcome(bool won) const;
    Routine SucceedRoutine();
    Routine ResultRoutine(rr::SaveData before, rr::SaveData after);
    Routine GameOverRoutine();

    AbstractBattleController* battleController = nullptr;
    QuestView* questView = nullptr;
    GameOverController* gameOverController = nullptr;
    BlackCover* blackCover = nullptr;
    LevelUpView* levelUpView = nullptr;
    AbilityLearnView* abilityLearnView = nullptr;

    std::optional<rr::SaveData> saveData_;
    std::shared_ptr<const Quest> quest_;
    bool ended_ = false;
    // The fight's lowest hit points as a share of the maximum, for the trace.
    float lowestHpRatio_ = 1.0f;
    bool fellOnce_ = false;
};

}  // namespace rr
