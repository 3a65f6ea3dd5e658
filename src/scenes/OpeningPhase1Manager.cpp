#include "scenes/OpeningPhase1Manager.hpp"

#include "audio/BgmManager.hpp"
#include "battle/Opening1BattleController.hpp"
#include "battle/Road.hpp"
#include "content/OpeningQuestAsset.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/BlackCover.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "records/PlayerData.hpp"
#include "rules/InvalidOperationError.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/GameOverController.hpp"
#include "scenes/RoadScenery.hpp"

namespace rr {

void OpeningPhase1Manager::Read(SceneFields& fields) {
    battleController = &fields.Ref<Opening1BattleController>("battleController");
    gameOverController = &fields.Ref<GameOverController>("gameOverController");
    blackCover = &fields.Ref<BlackCover>("blackCover");
    openingQuestAsset = fields.String("openingQuestAsset");
}

void OpeningPhase1Manager::Awake() {
    saveData = SaveDataUtility::LoadSaveData();
    quest = std::make_shared<const OpeningQuest>(
        ResourceLoader::Load<OpeningQuestAsset>(openingQuestAsset));
}

void OpeningPhase1Manager::Start() {
    StartRoutine(Run());
}

Routine OpeningPhase1Manager::Run() {
    RoadScenery::Dress(*battleController->road, quest->Sprite());
    blackCover->SetBlack();
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayBoss();
    // Not waited for: the hero walks in while the cover clears.
    battleController->StartQuest(
        SaveDataUtility::LoadPlayerData(*saveData), quest, [this] { OnSucceedQuest(); },
        [this] { OnFailedQuest(); });
    co_await blackCover->ClearAnimation(CoverClear);
    battleController->StartCountDown();
}

void OpeningPhase1Manager::OnSucceedQuest() {
    // Thrown rather than ignored, because no path leads on from a victory here.
    throw InvalidOperationError("Invalid situation.");
}

void OpeningPhase1Manager::OnFailedQuest() {
    StartRoutine(FailedRoutine());
}

// The save is reset first and marked as finished second, both in one write before the game over
// story. The saveData member itself keeps the record as loaded.
Routine OpeningPhase1Manager::FailedRoutine() {
    // From this write on a new launch goes to "main".
    SaveDataUtility::PutSaveData(
        SaveDataUtility::FinishTutorial(SaveDataUtility::ResetLevelAndQuest(*saveData)));
    co_await gameOverController->StartGameOverRoutine();
    // The story has faded the music out already.
    engine().LoadScene(kNextScene);
}

}  // namespace rr
