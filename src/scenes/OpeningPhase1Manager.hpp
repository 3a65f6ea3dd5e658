#pragma once

// Drives the scene "opening1", the second half of the tutorial: a boss fight the new hero is
// meant to lose. The hero's death reborns it, marks the tutorial finished (stored before the
// story, so a later launch goes to "main" even if the player leaves now), plays the game-over
// story and loads "main". The scene's quest cannot be won; a win reports an error.

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Component.hpp"
#include "records/OpeningQuest.hpp"
#include "records/SaveData.hpp"

namespace rr {

class BlackCover;
class Engine;
class GameOverController;
class Opening1BattleController;
class SceneFields;

class OpeningPhase1Manager : public Component {
public:
    static constexpr const char* kSceneName = "opening1";
    static constexpr const char* kNextScene = "main";
    // The cover clears over this time, and only then does the enemy's timer run.
    static constexpr float CoverClear = 1.5f;


    // "battleController", "gameOverController", "blackCover" and "openingQuestAsset" (an asset
    // path).
    void Read(SceneFields& fields);

    Opening1BattleController* battleController = nullptr;
    GameOverController* gameOverController = nullptr;
    BlackCover* blackCover = nullptr;
    std::string openingQuestAsset;

    // The record as loaded on creation.
    const rr::SaveData& SaveData() const { return *saveData; }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine Run();
    Routine FailedRoutine();
    [[noreturn]] void OnSucceedQuest();
    void OnFailedQuest();

    std::shared_ptr<const OpeningQuest> quest;
    std::optional<rr::SaveData> saveData;
};

}  // namespace rr
