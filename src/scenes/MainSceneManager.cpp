#include "scenes/MainSceneManager.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "content/FindById.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/AbilityListView.hpp"
#include "panels/BlackCover.hpp"
#include "panels/CountDownView.hpp"
#include "panels/MainView.hpp"
#include "panels/PanelSound.hpp"
#include "panels/QuestListView.hpp"
#include "panels/SoundConfigView.hpp"
#include "panels/StatusView.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "records/PlayerData.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/Quest.hpp"
#include "rules/EmergencyQuestUtility.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/TempDataUtility.hpp"

namespace rr {

void MainSceneManager::Read(SceneFields& fields) {
    mainView = &fields.Ref<MainView>("mainView");
    statusView = &fields.Ref<StatusView>("statusView");
    questListView = &fields.Ref<QuestListView>("questListView");
    abilityListView = &fields.Ref<AbilityListView>("abilityListView");
    soundConfigView = &fields.Ref<SoundConfigView>("soundConfigView");
    blackCover = &fields.Ref<BlackCover>("blackCover");
    playerAnimator = &fields.Ref<Animator>("playerAnimator");
    initialPosition = &fields.ObjectRef("initialPosition").transform();
    lastPosition = &fields.ObjectRef("lastPosition").transform();
    emergencyQuestLabel = fields.String("emergencyQuestLabel");
    if (fields.Has("emergencyQuestColor"))
        emergencyQuestColor = fields.ColorOf("emergencyQuestColor");
    if (fields.Has("emergencyDangerMark"))
        emergencyDangerMark = &fields.ObjectRef("emergencyDangerMark");
}

void MainSceneManager::Awake() {
    playerBaseDataList = ResourceLoader::LoadPlayerBaseDataList();
    saveData_ = SaveDataUtility::LoadSaveData();

    Transform& hero = playerAnimator->transform();
    defaultPosition = hero.position();
    hero.SetPosition(initialPosition->position());

    ChangeWithEmergency();

    AddTo(mainView->AbilityButton().onClick.AddListener([this] { OnClickAbilityButton(); }), *this);
    AddTo(mainView->StatusButton().onClick.AddListener([this] { OnClickStatusButton(); }), *this);
    AddTo(mainView->SoundConfigButton().onClick.AddListener([this] { OnClickSoundConfigButton(); }),
          *this);
    statusView->OnClickCloseButton([this] { OnClickStatusCloseButton(); });
    abilityListView->OnClickCloseButton([this] { OnClickAbilityListCloseButton(); });
    questListView->OnClickCloseButton([this] { OnClickQuestListCloseButton(); });
    soundConfigView->OnClickCloseButton([this] { OnClickSoundConfigCloseButton(); });
    AddTo(abilityListView->OnSelectAbilityEvent().AddListener(
              [this](const PlayerSaveData& player, const Ability& ability) {
                  OnSelectPlayerAbility(player, ability);
              }),
          *this);
    AddTo(questListView->OnSelectQuestEvent().AddListener(
              [this](const Quest& quest) { OnSelectQuest(quest); }),
          *this);

    statusView->SetPlayerData(SaveDataUtility::LoadPlayerData(*saveData_));
    statusView->SetRebirthCount(saveData_->RebirthCount());
    blackCover->SetBlack();
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayMain();
}

void MainSceneManager::Start() {
    StartRoutine(Enter());
}

Routine MainSceneManager::Enter() {
    playerAnimator->Play("Walk");
    blackCover->ClearAnimation(CoverClearDuration);
    mainView->Show(Duration).SetDelay(MenuShowDelay);
    if (emergencyUp)
        StartRoutine(SoundTheAlarm());
    co_await TweenPosition(playerAnimator->transform(), defaultPosition, WalkDuration);
    playerAnimator->Play("Default");
}

Routine MainSceneManager::SoundTheAlarm() {
    co_await Wait(MenuShowDelay);
    if (SeManager* se = scene().FindObjectOfType<SeManager>())
        se->PlayAlarm();
}

void MainSceneManager::ChangeWithEmergency() {
    CountDownView& countDown = mainView->CountDownView();
    Button& questButton = mainView->QuestButton();
    if (!EmergencyQuestUtility::ExistNonClearedEmergencyQuest(*saveData_)) {
        countDown.Hide();
    } else if (EmergencyQuestUtility::IsEmergencyOccuered(saveData_->QuestCount())) {
        countDown.Emergency();
        if (Text* label = questButton.gameObject().GetComponentInChildren<Text>(true))
            label->text = emergencyQuestLabel;
        // The dragon's button looks like the threat it is, and warns of a fight the hero is
        // likely to lose.
        emergencyUp = true;
        if (Image* image = questButton.gameObject().GetComponent<Image>();
            image != nullptr && emergencyQuestColor)
            image->color = *emergencyQuestColor;
        if (emergencyDangerMark != nullptr) {
            const Quest dragon = EmergencyQuestUtility::CurrentEmergencyQuest(*saveData_);
            const std::int32_t strength =
                SaveDataUtility::LoadPlayerData(*saveData_).BattleParameter().Strength();
            emergencyDangerMark->SetActive(strength < dragon.SafeStrength());
        }
        AddTo(questButton.onClick.AddListener([this] { OnClickEmergencyButton(); }), *this);
        return;
    } else {
        countDown.Set(EmergencyQuestUtility::RemainCount(saveData_->QuestCount()));
    }
    AddTo(questButton.onClick.AddListener([this] { OnClickQuestListButton(); }), *this);
}

void MainSceneManager::OnClickQuestListButton() {
    if (!Accepts())
        return;
    PanelSound::PlayDecision(*this);
    // Filled at every opening, and before the fade-in, so the rows come from the current record.
    questListView->Set(*saveData_);
    questListView->Show(Duration);
    mainView->Hide(Duration);
}

void MainSceneManager::OnClickQuestListCloseButton() {
    if (!Accepts())
        return;
    mainView->Show(Duration);
    questListView->Hide(Duration);
}

void MainSceneManager::OnSelectQuest(const Quest& quest) {
    if (!Accepts())
        return;
    // StartQuest takes the quest by value: the routine keeps its own copy and does not depend on
    // the caller's reference staying alive.
    StartRoutine(StartQuest(quest));
}

void MainSceneManager::OnClickEmergencyButton() {
    if (!Accepts())
        return;
    StartRoutine(StartQuest(EmergencyQuestUtility::CurrentEmergencyQuest(*saveData_)));
}

const PlayerBaseData& MainSceneManager::Hero() const {
    return FindHero(playerBaseDataList, saveData_->PlayerSaveData().Id());
}

void MainSceneManager::OnClickAbilityButton() {
    if (!Accepts())
        return;
    // Looked up before the sound and the fades, so if it throws, the menu is still in place.
    const PlayerBaseData& hero = Hero();
    PanelSound::PlayDecision(*this);
    abilityListView->Set(saveData_->PlayerSaveData(), hero);
    abilityListView->Show(Duration);
    mainView->Hide(Duration);
}

void MainSceneManager::OnClickAbilityListCloseButton() {
    if (!Accepts())
        return;
    mainView->Show(Duration);
    abilityListView->Hide(Duration);
}

void MainSceneManager::OnSelectPlayerAbility(const PlayerSaveData& playerSaveData,
                                             const Ability& ability) {
    // The scene's own record counts, not the one the row was filled with.
    (void)playerSaveData;
    if (!Accepts())
        return;
    // The order matters: the new record is built from the old one and replaces it, then it is
    // stored, and last the list is refilled from it so the rows show the new choice.
    saveData_ = SaveDataUtility::UpdateCurrentAbility(*saveData_, ability);
    SaveDataUtility::PutSaveData(*saveData_);
    abilityListView->Set(saveData_->PlayerSaveData(), Hero());
}

void MainSceneManager::OnClickStatusButton() {
    if (!Accepts())
        return;
    PanelSound::PlayDecision(*this);
    statusView->Show(Duration);
    mainView->Hide(Duration);
}

void MainSceneManager::OnClickStatusCloseButton() {
    if (!Accepts())
        return;
    mainView->Show(Duration);
    statusView->Hide(Duration);
}

void MainSceneManager::OnClickSoundConfigButton() {
    if (!Accepts())
        return;
    PanelSound::PlayDecision(*this);
    soundConfigView->Show(Duration);
    mainView->Hide(Duration);
}

void MainSceneManager::OnClickSoundConfigCloseButton() {
    if (!Accepts())
        return;
    mainView->Show(Duration);
    soundConfigView->Hide(Duration);
}

Routine MainSceneManager::StartQuest(Quest quest) {
    // Set before the first wait. A tap during the three seconds that follow is then turned away by
    // Accepts().
    questStarted_ = true;
    TempDataUtility::PutSelectedQuestId(quest.Id());
    PanelSound::PlayDecision(*this);
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    // The emergency button also leads here, in which case the list was not opened beforehand.
    questListView->Hide(Duration);
    co_await Wait(WalkOffDelay);
    playerAnimator->Play("Walk");
    // Neither the walk nor the darkening is awaited; the wait below covers both. Counted from the
    // choice, they run from 1.0 s to 2.0 s, and the load comes at 3.0 s, after a full second of
    // black.
    TweenPosition(playerAnimator->transform(), lastPosition->position(), WalkDuration);
    blackCover->BlackAnimation(WalkDuration);
    co_await Wait(BattleLoadDelay);
    engine().LoadScene("battle");
}

}  // namespace rr
