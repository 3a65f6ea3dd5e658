#include "scenes/BattleSceneManager.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "audio/BgmManager.hpp"
#include "battle/AbstractBattleController.hpp"
#include "battle/PlayerViewModel.hpp"
#include "battle/Road.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/AbilityLearnView.hpp"
#include "panels/BlackCover.hpp"
#include "panels/LevelUpView.hpp"
#include "panels/Motion.hpp"
#include "panels/QuestView.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/Trace.hpp"
#include "platform/ui/Button.hpp"
#include "records/PlayerData.hpp"
#include "records/Quest.hpp"
#include "rules/InvalidOperationError.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/TempDataUtility.hpp"
#include "scenes/AnalyticsUtility.hpp"
#include "scenes/GameOverController.hpp"
#include "scenes/RoadScenery.hpp"

namespace rr {

void BattleSceneManager::Read(SceneFields& fields) {
    // These are borrowed pointers to components of the scene; nothing here deletes them.
    battleController = &fields.Ref<AbstractBattleController>("battleController");
    questView = &fields.Ref<QuestView>("questView");
    gameOverController = &fields.Ref<GameOverController>("gameOverController");
    blackCover = &fields.Ref<BlackCover>("blackCover");
    levelUpView = &fields.Ref<LevelUpView>("levelUpView");
    abilityLearnView = &fields.Ref<AbilityLearnView>("abilityLearnView");
}

void BattleSceneManager::Awake() {
    saveData_ = SaveDataUtility::LoadSaveData();
    // Only a damaged selection is forgiven here; a broken quest asset is a shipping fault and
    // stays an error.
    try {
        // The assignment happens only if loading succeeds, so a throw leaves `quest_` empty for
        // the check after the handlers. Exceptions of other types pass through.
        quest_ = std::make_shared<const Quest>(
            ResourceLoader::LoadQuest(TempDataUtility::GetSelectedQuestId()));
    } catch (const InvalidOperationError& e) {
        TraceEvent("error", Json{{"message", std::string("battle: ") + e.what()}});
    } catch (const AssetNotFoundError& e) {
        TraceEvent("error",
                   Json{{"message", std::string("battle: the selected quest: ") + e.what()}});
    }
    // The empty quest stops Start and `ended_` stops Update, should either still run before the
    // scene changes.
    if (!quest_) {
        ended_ = true;
        engine().LoadScene("main");
    }
}

void BattleSceneManager::Start() {
    if (!quest_)
        return;
    StartRoutine(Run());
}

Routine BattleSceneManager::Run() {
    RoadScenery::Dress(*battleController->road, quest_->Sprite());
    co_await Opening();
    PlayerData playerData = SaveDataUtility::LoadPlayerData(*saveData_);
    battleController->StartRoutine(battleController->StartQuestEnumerator(
        std::move(playerData), quest_, [this] { OnSucceedQuest(); }, [this] { OnFailedQuest(); }));
    co_await blackCover->ClearAnimation(CoverClearDuration);
}

Routine BattleSceneManager::Opening() {
    Transform& card = questView->transform();
    const Vec3 rest = card.position();
    const float screenHeight = scene().screenSize().y;
    blackCover->SetBlack();
    questView->gameObject().SetActive(true);
    questView->Set(*quest_);
    card.SetPosition(Vec3{rest.x, rest.y + screenHeight, rest.z});
    co_await Wait(MusicDelay);
    if (BgmManager* bgm = BgmManager::Of(*this)) {
        if (quest_->Enemies().size() == 1)
            bgm->PlayBoss();
        else
            bgm->PlayBattle();
    }
    co_await SlidePosition(card, rest, CardMoveDuration);
    co_await Wait(CardRestDuration);
    co_await SlidePosition(card, Vec3{rest.x, rest.y - screenHeight, rest.z}, CardMoveDuration);
}

void BattleSceneManager::Update(float /*dt*/) {
    if (ended_ || !battleController)
        return;
    const auto& hero = battleController->HeroViewModel();
    // Nothing can be sampled until there is a hero with a positive maximum, and this test also
    // keeps the division below from dividing by zero.
    if (!hero || hero->MaxHp() <= 0)
        return;
    const float ratio = static_cast<float>(hero->CurrentHp()) / static_cast<float>(hero->MaxHp());
    lowestHpRatio_ = std::min(lowestHpRatio_, ratio);
    // Stays true after a revival, which is how a later win can be reported as revived.
    fellOnce_ = fellOnce_ || hero->CurrentHp() <= 0;
}

void BattleSceneManager::TraceOutcome(bool won) const {
    // Read from the record as loaded, so strength and level exclude the rewards of this fight.
    const PlayerData hero = SaveDataUtility::LoadPlayerData(*saveData_);
    const std::int32_t strength = hero.BattleParameter().Strength();
    const auto& cleared = saveData_->ClearedQuestIdList();
    const bool clearedBefore =
        std::find(cleared.begin(), cleared.end(), quest_->Id()) != cleared.end();
    // "danger" needs a quest not cleared before and a strength below the safe one: 40 against 50
    // sets it, 50 against 50 does not. A loss reports "lowestHp" as 0 whatever Update sampled.
    TraceEvent("battle", Json{{"quest", quest_->Id()},
                              {"outcome", won ? "win" : "loss"},
                              {"strength", strength},
                              {"level", hero.LevelData().Level()},
                              {"safeStrength", quest_->SafeStrength()},
                              {"danger", !clearedBefore && strength < quest_->SafeStrength()},
                              {"emergency", quest_->IsEmergency()},
                              {"last", quest_->IsLast()},
                              {"rebirths", saveData_->RebirthCount()},
                              {"lowestHp", won ? lowestHpRatio_ : 0.0f},
                              {"revived", won && fellOnce_}});
}

void BattleSceneManager::OnSucceedQuest() {
    if (ended_)
        return;
    // Set before the routine starts, so a repeated callback cannot grant the rewards twice.
    ended_ = true;
    TraceOutcome(true);
    StartRoutine(SucceedRoutine());
}

void BattleSceneManager::OnFailedQuest() {
    if (ended_)
        return;
    ended_ = true;
    TraceOutcome(false);
    StartRoutine(GameOverRoutine());
}

Routine BattleSceneManager::SucceedRoutine() {
    // Applied from the inside out: abilities and level, then the quest id, then the quest count.
    // The result is a separate record, leaving `saveData_` as the "before" side of the panels.
    rr::SaveData updated = SaveDataUtility::IncrementQuestCount(SaveDataUtility::UpdateQuestId(
        SaveDataUtility::LearnAbilityAndLevelUp(*saveData_, *quest_), *quest_));
    SaveDataUtility::PutSaveData(updated);
    // Storing has to come first, since `updated` is moved away here.
    co_await ResultRoutine(*saveData_, std::move(updated));
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    co_await blackCover->BlackAnimation(BlackCoverDuration);
    engine().LoadScene(quest_->IsLast() ? "ending" : "main");
}

// Both records are taken by value so that the coroutine keeps its own copies while it is
// suspended.
Routine BattleSceneManager::ResultRoutine(rr::SaveData before, rr::SaveData after) {
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayWin();
    const PlayerData beforePlayerData = SaveDataUtility::LoadPlayerData(before);
    const PlayerData afterPlayerData = SaveDataUtility::LoadPlayerData(after);
    abilityLearnView->gameObject().SetActive(true);
    // Not awaited, so the ability panel plays while the background darkens.
    blackCover->HalfAnimation(HalfCoverDuration);
    co_await abilityLearnView->Play(before.PlayerSaveData(), after.PlayerSaveData());
    levelUpView->gameObject().SetActive(true);
    co_await levelUpView->Play(beforePlayerData, afterPlayerData);
}

Routine BattleSceneManager::GameOverRoutine() {
    // Reported from the record before the reset below.
    AnalyticsUtility::TrackDead(*saveData_);
    co_await Wait(DeadDelay);
    // Stored before the story plays, so the reset does not depend on the story being watched to
    // its end.
    SaveDataUtility::PutSaveData(SaveDataUtility::ResetLevelAndQuest(*saveData_));
    co_await gameOverController->StartGameOverRoutine();
    co_await Wait(AfterStoryDelay);
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    engine().LoadScene("main");
}

}  // namespace rr
