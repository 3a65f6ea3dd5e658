#include "scenes/GameComponents.hpp"

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "battle/BattleBackdrop.hpp"
#include "battle/BattleCamera.hpp"
#include "battle/BattleController.hpp"
#include "battle/BattleViewOffset.hpp"
#include "battle/ButtonDimmer.hpp"
#include "battle/DamageView.hpp"
#include "battle/DebugBattleController.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/HpColoredIndicator.hpp"
#include "battle/Opening0BattleController.hpp"
#include "battle/Opening1BattleController.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "battle/PlayerStatusView.hpp"
#include "battle/Road.hpp"
#include "battle/WarningPulse.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "panels/StorageNoticeView.hpp"
#include "panels/YesNoView.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scenefile/ComponentTypes.hpp"
#include "scenes/AdExample.hpp"
#include "scenes/DebugIntroSceneManager.hpp"
#include "scenes/DebugSceneManager.hpp"
#include "scenes/DevSceneManager.hpp"
#include "scenes/ListExample.hpp"
#include "scenes/SplashSceneManager.hpp"
#include "scenes/SplashView.hpp"
// --- main ---
#include "panels/AbilityLearnCell.hpp"
#include "panels/AbilityLearnView.hpp"
#include "panels/AbilityListView.hpp"
#include "panels/AbilityShowView.hpp"
#include "panels/AbilitySimpleCell.hpp"
#include "panels/BlackCover.hpp"
#include "panels/CountDownView.hpp"
#include "panels/MainView.hpp"
#include "panels/ParameterView.hpp"
#include "panels/PlayerDataCell.hpp"
#include "panels/QuestCell.hpp"
#include "panels/QuestListView.hpp"
#include "panels/SoundConfigView.hpp"
#include "panels/StatusView.hpp"
#include "scenes/MainSceneManager.hpp"
// --- battle scene ---
#include "panels/LevelUpCell.hpp"
#include "panels/LevelUpView.hpp"
#include "panels/QuestView.hpp"
#include "scenes/BattleSceneManager.hpp"
// --- story ---
#include "scenes/GameOverController.hpp"
// --- ending ---
#include "scenes/CreditView.hpp"
#include "scenes/DialogueWindowView.hpp"
#include "scenes/Ending0Controller.hpp"
#include "scenes/Ending1Controller.hpp"
#include "scenes/EndingSceneManager.hpp"
// --- developer tools ---
#include "scenes/AndroidBackeyHandler.hpp"
#include "scenes/CharacterAnimator.hpp"
#include "scenes/ClickOnLoad.hpp"
#include "scenes/CountClickSceneManager.hpp"
// --- opening ---
#include "scenes/OpeningPhase0Manager.hpp"
#include "scenes/OpeningPhase1Manager.hpp"

namespace rr {

void RegisterGameComponents(Engine& engine) {
    ComponentTypes& types = engine.componentTypes();
    // --- battle ---
    types.Add<BattleController>("BattleController");
    types.Add<DebugBattleController>("DebugBattleController");
    types.Add<Opening0BattleController>("Opening0BattleController");
    types.Add<Opening1BattleController>("Opening1BattleController");
    types.Add<PlayerBehaviour>("PlayerBehaviour");
    types.Add<EnemyBehaviour>("EnemyBehaviour");
    types.Add<PlayerStatusView>("PlayerStatusView");
    types.Add<EnemyStatusView>("EnemyStatusView");
    types.Add<HpColoredIndicator>("HpColoredIndicator");
    types.Add<DamageView>("DamageView");
    types.Add<ButtonDimmer>("ButtonDimmer");
    types.Add<WarningPulse>("WarningPulse");
    types.Add<BattleCamera>("BattleCamera");
    types.Add<BattleViewOffset>("BattleViewOffset");
    types.Add<BattleBackdrop>("BattleBackdrop");
    types.Add<Road>("Road");

    // --- panels ---
    types.Add<AnimatingIndicator>("AnimatingIndicator");
    types.Add<YesNoView>("YesNoView");
    types.Add<StorageNoticeView>("StorageNoticeView");

    // --- audio ---
    types.Add<BgmManager>("BgmManager");
    types.Add<SeManager>("SeManager");

    // --- main ---
    types.Add<MainSceneManager>("MainSceneManager");
    types.Add<MainView>("MainView");
    types.Add<CountDownView>("CountDownView");
    types.Add<QuestListView>("QuestListView");
    types.Add<QuestCell>("QuestCell");
    types.Add<SoundConfigView>("SoundConfigView");
    types.Add<StatusView>("StatusView");
    types.Add<AbilityListView>("AbilityListView");
    types.Add<AbilitySimpleCell>("AbilitySimpleCell");
    types.Add<AbilityLearnCell>("AbilityLearnCell");
    types.Add<AbilityLearnView>("AbilityLearnView");
    types.Add<AbilityShowView>("AbilityShowView");
    types.Add<PlayerDataCell>("PlayerDataCell");
    types.Add<ParameterView>("ParameterView");
    types.Add<BlackCover>("BlackCover");

    // --- battle scene ---
    types.Add<BattleSceneManager>("BattleSceneManager");
    types.Add<QuestView>("QuestView");
    types.Add<LevelUpView>("LevelUpView");
    types.Add<LevelUpCell>("LevelUpCell");

    // --- developer scenes ---
    types.Add<DebugSceneManager>("DebugSceneManager");
    types.Add<AdExample>("AdExample");
    types.Add<ListExample>("ListExample");
    types.Add<DevSceneManager>("DevSceneManager");
    types.Add<DevStressDriver>("DevStressDriver");

    // --- title ---
    types.Add<SplashSceneManager>("SplashSceneManager");
    types.Add<SplashView>("SplashView");
    types.Add<DebugIntroSceneManager>("DebugIntroSceneManager");

    // --- story ---
    types.Add<GameOverController>("GameOverController");

    // --- ending ---
    types.Add<EndingSceneManager>("EndingSceneManager");
    types.Add<Ending0Controller>("Ending0Controller");
    types.Add<Ending1Controller>("Ending1Controller");
    types.Add<CreditView>("CreditView");
    types.Add<DialogueWindowView>("DialogueWindowView");

    // --- developer tools ---
    types.Add<CountClickSceneManager>("CountClickSceneManager");
    types.Add<CharacterAnimator>("CharacterAnimator");
    types.Add<AndroidBackeyHandler>("AndroidBackeyHandler");
    types.Add<ClickOnLoad>("ClickOnLoad");

    // --- opening ---
    types.Add<OpeningPhase0Manager>("OpeningPhase0Manager");
    types.Add<OpeningPhase1Manager>("OpeningPhase1Manager");
}

}  // namespace rr
