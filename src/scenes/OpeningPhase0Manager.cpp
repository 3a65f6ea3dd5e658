#include "scenes/OpeningPhase0Manager.hpp"

#include "panels/RiseIntoView.hpp"
#include "panels/StorageNoticeView.hpp"

#include <utility>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "battle/BattleCamera.hpp"
#include "battle/BattleHaptics.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/Opening0BattleController.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "battle/PlayerStatusView.hpp"
#include "battle/Road.hpp"
#include "content/OpeningQuestAsset.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/AbilityLearnView.hpp"
#include "panels/BlackCover.hpp"
#include "panels/LevelUpView.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "panels/Motion.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "records/PlayerData.hpp"
#include "rules/InvalidOperationError.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/RoadScenery.hpp"

namespace rr {

namespace {

// White rather than black at zero alpha, so a label's fade to or from opaque white changes its
// opacity and not its tint.
constexpr Color kTransparentWhite{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

void OpeningPhase0Manager::Read(SceneFields& fields) {
    battleController = &fields.Ref<Opening0BattleController>("battleController");
    blackCover = &fields.Ref<BlackCover>("blackCover");
    levelUpView = &fields.Ref<LevelUpView>("levelUpView");
    abilityLearnView = &fields.Ref<AbilityLearnView>("abilityLearnView");
    openingQuestAsset = fields.String("openingQuestAsset");
    openingMessageTextListStep0 = fields.Refs<Text>("openingMessageTextListStep0");
    openingMessageTextListStep1 = fields.Refs<Text>("openingMessageTextListStep1");
    messageText = &fields.Ref<Text>("messageText");
    messageList = fields.Strings("messageList");
    descriptionGroup = &fields.Ref<WidgetGroup>("descriptionGroup");
    abilityComment = fields.String("abilityComment");
    levelComment = fields.String("levelComment");
    blowMessage = fields.String("blowMessage");
    statusShownFromMessage =
        fields.IntOr("statusShownFromMessage", static_cast<int>(messageList.size()));
    if (fields.Has("blowFlash"))
        blowFlash = &fields.Ref<Image>("blowFlash");
    if (fields.Has("blowAttacker")) {
        blowAttacker = &fields.Ref<SpriteRenderer>("blowAttacker");
        blowLunge = fields.Float("blowLunge");
    }
}

void OpeningPhase0Manager::Awake() {
    saveData = SaveDataUtility::LoadSaveData();
    // Shared and const: the battle controller is handed the same quest that this class goes on
    // reading for the road sprites and the rewards.
    quest = std::make_shared<const OpeningQuest>(
        ResourceLoader::Load<OpeningQuestAsset>(openingQuestAsset));
}

void OpeningPhase0Manager::Start() {
    StartRoutine(Run());
}

Routine OpeningPhase0Manager::Run() {
    RoadScenery::Dress(*battleController->road, quest->Sprite());
    // What befell the stored data is told before the story begins, not over it.
    co_await StorageNoticeView::WaitUntilClosed(*this);
    co_await Prologue();
    co_await Tutorial();
}

Routine OpeningPhase0Manager::Prologue() {
    blackCover->SetBlack();
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayGameOver();
    // The labels of both pages are hidden before the first wait; otherwise the lines still to come
    // would already stand on the black cover.
    for (const auto* page : {&openingMessageTextListStep0, &openingMessageTextListStep1}) {
        for (Text* label : *page)
            label->color = kTransparentWhite;
    }
    // Lines come strictly one after another, each taking 0.75 s of waiting and 1.0 s of rising. A
    // page of four lines would last 7 s.
    for (Text* label : openingMessageTextListStep0) {
        co_await Wait(LineDelay);
        co_await Appear(*label, LineAppear);
    }
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    co_await Wait(PageChangePause);
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayBattle();
    for (Text* label : openingMessageTextListStep1) {
        co_await Wait(LineDelay);
        co_await Appear(*label, LineAppear);
    }
    co_await Wait(PrologueHold);
    // Both pages fade together, as the first stays visible while the second appears. The tweens
    // are not awaited: they take 0.25 s of the 0.5 s pause below.
    for (const auto* page : {&openingMessageTextListStep0, &openingMessageTextListStep1}) {
        for (Text* label : *page)
            TweenColor(*label, kTransparentWhite, LinesFadeOut);
    }
    co_await Wait(PrologueEndPause);
}

Routine OpeningPhase0Manager::Appear(Text& text, float duration) {
    // The rise scales with the screen: at a height of 1920 it is 60. The routine is passed
    // straight on to the caller, who awaits it.
    return RiseIntoView(text, scene().screenSize().y * RiseShareOfScreen, duration);
}

void OpeningPhase0Manager::ShowStatusViews(bool shown) {
    battleController->EnemyBehaviour()->StatusView()->gameObject().SetActive(shown);
    battleController->PlayerBehaviour()->StatusView()->gameObject().SetActive(shown);
}

Routine OpeningPhase0Manager::Tutorial() {
    const PlayerData playerData = SaveDataUtility::LoadPlayerData(*saveData);
    ShowStatusViews(false);
    co_await battleController->StartQuest(
        playerData, quest, [this] { OnSucceedQuest(); }, [this] { OnFailedQuest(); });

    Button& attack = *battleController->AttackButton();
    attack.interactable = false;
    co_await blackCover->HalfAnimation(CoverFade);
    for (std::size_t i = 0; i < messageList.size(); ++i) {
        const std::string& message = messageList[i];
        // The panels come up with the message that explains them, so the player sees the
        // gauge being talked about.
        if (static_cast<int>(i) == statusShownFromMessage)
            ShowStatusViews(true);
        co_await TypeTextAtPace(*messageText, message, TutorialSecondsPerUnit);
        co_await Wait(MessageHold);
        messageText->text.clear();
    }
    co_await blackCover->ClearAnimation(CoverFade);

    TweenAlpha(*descriptionGroup, 1.0f, DescriptionFade);
    attack.interactable = true;
    battleController->StartCountDown();
    ShowStatusViews(true);
    tutorialDone = true;
}

// The callback is an ordinary function and cannot wait, so the timed part runs as a routine of its
// own.
void OpeningPhase0Manager::OnSucceedQuest() {
    StartRoutine(SucceedRoutine());
}

void OpeningPhase0Manager::OnFailedQuest() {
    throw InvalidOperationError("Invalid situation.");
}

Routine OpeningPhase0Manager::SucceedRoutine() {
    // Stored before anything of the result is shown; the quest count, the cleared quests and
    // the tutorial flag stay as they are.
    rr::SaveData after = SaveDataUtility::LearnAbilityAndLevelUp(*saveData, *quest);
    // Has to precede the call below, which moves `after` away.
    SaveDataUtility::PutSaveData(after);
    co_await Result(*saveData, std::move(after));
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    co_await blackCover->BlackAnimation(LeaveFade);
    engine().LoadScene(kNextScene);
}

Routine OpeningPhase0Manager::Result(rr::SaveData before, rr::SaveData after) {
    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->PlayWin();
    TweenAlpha(*descriptionGroup, 0.0f, DescriptionFade);

    const PlayerData beforePlayerData = SaveDataUtility::LoadPlayerData(before);
    const PlayerData afterPlayerData = SaveDataUtility::LoadPlayerData(after);

    blackCover->HalfAnimation(ResultCoverFade);
    abilityLearnView->gameObject().SetActive(true);
    co_await abilityLearnView->Play(before.PlayerSaveData(), after.PlayerSaveData());
    co_await ShowMessage(abilityComment);
    co_await Wait(ResultPause);

    levelUpView->gameObject().SetActive(true);
    co_await levelUpView->Play(beforePlayerData, afterPlayerData);
    co_await ShowMessage(levelComment);
    co_await Wait(ResultPause);

    if (BgmManager* bgm = BgmManager::Of(*this))
        bgm->FadeOutCurrent();
    if (SeManager* se = scene().FindObjectOfType<SeManager>())
        se->PlayDefeat();
    battleController->PlayerBehaviour()->PlayHit();
    BattleHaptics::HeavyBlow();
    if (blowFlash != nullptr && blowAttacker != nullptr)
        StartRoutine(BlowStrikes());
    if (ReduceMotion()) {
        // The camera stays still for as long as it would shake.
        co_await Wait(PunchDuration);
    } else {
        BattleCamera* camera = scene().FindObjectOfType<BattleCamera>();
        co_await PunchPosition(camera->transform(), Vec3{0.0f, PunchHeight, 0.0f}, PunchDuration,
                               PunchVibrato, PunchElasticity);
    }
    co_await ShowMessage(blowMessage);
}

Routine OpeningPhase0Manager::BlowStrikes() {
    // Beside the camera's shake, which sets the blow's time: the screen flashes white, and the
    // dark shape of the one who struck lunges past the hero and fades. With reduced motion the
    // shape only stands there and fades.
    const bool reduced = ReduceMotion();
    if (!reduced) {
        const Color flash = blowFlash->color;
        blowFlash->color = Color{flash.r, flash.g, flash.b, BlowFlashAlpha};
        TweenColor(*blowFlash, Color{flash.r, flash.g, flash.b, 0.0f}, BlowFlashFade);
    }
    Transform& attacker = blowAttacker->transform();
    const Vec3 end = attacker.position();
    if (!reduced)
        attacker.SetPosition(Vec3{end.x + blowLunge, end.y, end.z});
    Color shade = blowAttacker->color;
    blowAttacker->color = Color{shade.r, shade.g, shade.b, BlowShadeAlpha};
    co_await TweenPosition(attacker, end, BlowLungeTime).SetEase(Ease::OutQuad);
    co_await Wait(BlowShadeHold);
    co_await TweenColor(*blowAttacker, Color{shade.r, shade.g, shade.b, 0.0f}, BlowShadeFade);
}

// Clears the text at the end, leaving the shared label empty for the next message.
Routine OpeningPhase0Manager::ShowMessage(std::string message) {
    co_await TypeTextAtPace(*messageText, message, CommentSecondsPerUnit);
    co_await Wait(MessageHold);
    messageText->text.clear();
}

}  // namespace rr
