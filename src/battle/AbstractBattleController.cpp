#include "battle/AbstractBattleController.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "battle/BattleCamera.hpp"
#include "battle/BattleHaptics.hpp"
#include "battle/DamageView.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "battle/PlayerViewModel.hpp"
#include "battle/Road.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "rules/DamageCalculator.hpp"
#include "save/GameSettings.hpp"

namespace rr {

namespace {

// Throws std::invalid_argument unless the quest can be fought: at least one enemy, and every
// enemy's timer takes some time to fill (a zero duration would strike every frame).
void CheckQuest(const AbstractQuest* quest) {
    if (!quest)
        throw std::invalid_argument("StartQuest: no quest given");
    if (quest->Enemies().empty())
        throw std::invalid_argument("StartQuest: the quest has no enemies");
    for (std::size_t i = 0; i < quest->Enemies().size(); ++i) {
        const float duration = quest->Enemies()[i].Duration();
        // Written as a negation so that NaN, which is not above 0, is refused too.
        if (!(duration > 0.0f)) {
            throw std::invalid_argument("StartQuest: enemies[" + std::to_string(i) +
                                        "].duration must be above 0, is " +
                                        std::to_string(duration));
        }
    }
}

Color Transparent(Color c) {
    c.a = 0.0f;
    return c;
}

}  // namespace

RoutineHandle AbstractBattleController::StartQuest(PlayerData playerData,
                                                   std::shared_ptr<const AbstractQuest> quest,
                                                   std::function<void()> onSucceedQuest,
                                                   std::function<void()> onFailedQuest) {
    // Checked here as well as in the routine, so that a bad quest throws to the caller before any
    // routine starts.
    CheckQuest(quest.get());
    return StartRoutine(StartQuestEnumerator(std::move(playerData), std::move(quest),
                                             std::move(onSucceedQuest), std::move(onFailedQuest)));
}

Routine AbstractBattleController::StartQuestEnumerator(PlayerData playerData,
                                                       std::shared_ptr<const AbstractQuest> quest,
                                                       std::function<void()> onSucceedQuest,
                                                       std::function<void()> onFailedQuest) {
    CheckQuest(quest.get());
    this->quest = std::move(quest);
    this->onSucceedQuest = std::move(onSucceedQuest);
    this->onFailedQuest = std::move(onFailedQuest);

    playerViewModel = std::make_shared<rr::PlayerViewModel>(std::move(playerData));
    playerDisposable.Add(playerViewModel->HpObservable()
                             .Where([](const std::int32_t& hp) { return hp <= 0; })
                             .Subscribe([this](const std::int32_t&) { OnDeadCharacter(); }));

    holdToStrike = GameSettings::Current().holdToStrike;
    AddTo(attackButton->onClick.AddListener([this] {
        strikeRepeat.Struck();
        OnClickAttack();
    }),
          *this);

    playerBehaviour->SetViewModel(playerViewModel);

    Transform& hero = playerBehaviour->transform();
    const Vec3 walkTarget = hero.position();
    hero.SetPosition(initialPosition->position());

    SetNextEnemy();
    if (auto* camera = scene().FindObjectOfType<BattleCamera>()) {
        camera->Change(this->quest->Enemies()[0].EnemyLook().CameraSize());
    }

    co_await Wait(0.15f);
    Animator* animator = playerBehaviour->animatorComponent();
    if (animator)
        animator->Play("Walk");
    co_await TweenPosition(hero, walkTarget, 0.5f);
    if (animator)
        animator->Play("Default");
    ChangeAttackButtonInteractable(true);
    hasInitialized = true;
    OnAwake();
}

bool AbstractBattleController::IsAbleUpdateEnemyTimer() const {
    // hasInitialized is tested first because there is no enemy view model to ask before a quest
    // has started.
    return hasInitialized && enemyViewModel->CurrentHp() > 0 && !isDeadCharacter;
}

void AbstractBattleController::Update(float) {
    if (holdToStrike &&
        strikeRepeat.Step(attackButton->heldInside(), scene().engine().deltaTicks()))
        attackButton->Click();
    if (IsAbleUpdateEnemyTimer()) {
        if (enemyViewModel->CurrentTimer() != timerShown)
            timerTicks = FrameClock::ToTicks(static_cast<double>(enemyViewModel->CurrentTimer()));
        timerTicks += scene().engine().deltaTicks();
        timerShown = static_cast<float>(FrameClock::ToSeconds(timerTicks));
        enemyViewModel->SetCurrentTimer(timerShown);
    }
}

void AbstractBattleController::OnDestroy() {
    // The subscriptions call back into this object and must end with it.
    disposable.Dispose();
    playerDisposable.Dispose();
}

Routine AbstractBattleController::OnDeadPlayer() {
    co_await EndOfFrame();
}

void AbstractBattleController::OnFailedQuest() {
    if (onFailedQuest)
        onFailedQuest();
}

void AbstractBattleController::SetNextEnemy() {
    disposable.Clear();
    enemyViewModel = std::make_shared<EnemyViewModel>(
        quest->Enemies()[static_cast<std::size_t>(currentEnemyIndex)]);
    enemyBehaviour->SetViewModel(enemyViewModel);
    // The numbers of a heavy blow stand out, and it is felt; the fighters' parameters fix which
    // those are.
    heroHeavyFrom = DamageView::HeavyBlowFrom(playerViewModel->BattleParameter(),
                                              enemyViewModel->BattleParameter());
    enemyHeavyFrom = DamageView::HeavyBlowFrom(enemyViewModel->BattleParameter(),
                                               playerViewModel->BattleParameter());
    if (enemyBehaviour->damageView)
        enemyBehaviour->damageView->SetHeavyFrom(heroHeavyFrom);
    if (playerBehaviour->damageView)
        playerBehaviour->damageView->SetHeavyFrom(enemyHeavyFrom);

    disposable.Add(enemyViewModel->HpObservable()
                       .Where([](const std::int32_t& hp) { return hp == 0; })
                       .First()
                       .Subscribe([this](const std::int32_t&) { StartRoutine(OnDefeatEnemy()); }));
    // One strike per fill: armed by a ratio of 0, fired (and disarmed) by a full timer.
    const Observable<float> ratio = enemyViewModel->TimerRatioObservable();
    disposable.Add(ratio.SkipUntil(ratio.Where([](const float& r) { return r == 0.0f; }))
                       .Where([](const float& r) { return r >= 1.0f; })
                       .First()
                       .Repeat()
                       .Subscribe([this](const float&) { StartRoutine(OnFilledEnemyTimer()); }));
}

void AbstractBattleController::OnClickAttack() {
    if (enemyViewModel->CurrentHp() <= 0 || isDeadCharacter)
        return;
    if (auto* se = scene().FindObjectOfType<SeManager>())
        se->PlayAttack();
    playerBehaviour->Attack();
    const std::int32_t damage = DamageCalculator::Calculate(playerViewModel->BattleParameter(),
                                                            enemyViewModel->BattleParameter());
    if (damage >= heroHeavyFrom)
        BattleHaptics::HeavyBlow();
    enemyViewModel->AddDamage(damage);
}

void AbstractBattleController::ChangeAttackButtonInteractable(bool interactable) {
    attackButton->interactable = interactable;
    if (interactable && attackButtonPutAway) {
        attackButtonPutAway = false;
        attackButton->gameObject().SetActive(true);
    }
}

void AbstractBattleController::PutAwayAttackButton() {
    attackButton->interactable = false;
    attackButtonPutAway = true;
    attackButton->gameObject().SetActive(false);
}

void AbstractBattleController::OnDeadCharacter() {
    isDeadCharacter = true;
    PutAwayAttackButton();
    enemyBehaviour->StatusView()->Hide().SetDelay(0.5f);
    StartRoutine(OnDeadPlayer());
}

Routine AbstractBattleController::OnFilledEnemyTimer() {
    ChangeAttackButtonInteractable(false);
    const std::shared_ptr<EnemyViewModel> enemy = enemyViewModel;
    // Named rather than a temporary of the co_await expression: g++ 12 destroys such
    // temporaries twice.
    std::function<void()> hitAction = [this, enemy] {
        const std::int32_t damage = DamageCalculator::Calculate(enemy->BattleParameter(),
                                                                playerViewModel->BattleParameter());
        playerBehaviour->PlayHit();
        if (damage >= enemyHeavyFrom)
            BattleHaptics::HeavyBlow();
        else
            BattleHaptics::HitTaken();
        playerViewModel->AddDamage(damage);
    };
    Routine strike = enemyBehaviour->Attack(std::move(hitAction));
    co_await strike;
    enemy->SetCurrentTimer(0.0f);
    ChangeAttackButtonInteractable(!isDeadCharacter);
}

Routine AbstractBattleController::OnDefeatEnemy() {
    ++currentEnemyIndex;
    // With three enemies the index becomes 1 and 2 for further fights and 3 for the end.
    if (currentEnemyIndex == static_cast<int>(quest->Enemies().size())) {
        co_await OnClearBattle();
        co_return;
    }
    co_await OnNextEnemy();
    playerBehaviour->BackIfNeed();
}

Routine AbstractBattleController::OnNextEnemy() {
    constexpr float TravelDuration = 1.25f;
    constexpr float SoundDelay = 0.1f;
    co_await Wait(1.0f);
    ChangeAttackButtonInteractable(false);
    road->PlayMove(TravelDuration);
    StartRoutine(playerBehaviour->MoveToNext(TravelDuration));
    co_await Wait(SoundDelay);
    if (auto* se = scene().FindObjectOfType<SeManager>())
        se->PlayMove();
    // The rest of the journey, 1.25 - 0.1 = 1.15 seconds; the new enemy is set up about 2.25
    // seconds after the defeat.
    co_await Wait(TravelDuration - SoundDelay);

    ChangeAttackButtonInteractable(true);
    SetNextEnemy();
    Transform& enemy = enemyBehaviour->transform();
    // Read before the shift, as it is the tween's target. The slide back from the offset is not
    // awaited, so the new enemy's timer already runs during it.
    const Vec3 rest = enemy.position();
    enemy.SetPosition(Vec3{rest.x + 6.0f, rest.y + 4.0f, rest.z});
    TweenPosition(enemy, rest, 0.5f);
    if (auto* camera = scene().FindObjectOfType<BattleCamera>()) {
        camera->ChangeWithAnimation(enemyViewModel->EnemyLook().CameraSize(), 0.5f);
    }
    // True for the last enemy: of three, index 2 gives 2 + 1 = 3. A quest of one enemy ends
    // without coming here.
    if (static_cast<int>(quest->Enemies().size()) == currentEnemyIndex + 1) {
        if (auto* bgm = BgmManager::Of(*this))
            bgm->PlayBoss();
    }
}

Routine AbstractBattleController::OnClearBattle() {
    ChangeAttackButtonInteractable(false);
    co_await Wait(1.5f);
    playerBehaviour->PlayWin();
    PutAwayAttackButton();
    co_await Wait(1.0f);
    if (onSucceedQuest)
        onSucceedQuest();
}

Routine AbstractBattleController::RecoveryRoutine() {
    co_await Wait(1.0f);
    ChangeAttackButtonInteractable(true);
    playerViewModel->Recovery();
    if (SpriteRenderer* shadow = playerBehaviour->Shadow()) {
        TweenColor(*shadow, Transparent(shadow->color), 1.0f);
    }
    enemyBehaviour->StatusView()->Show().SetDelay(0.5f);
    co_await TweenColor(*blackIntermediateCover, Transparent(blackIntermediateCover->color), 1.0f);
    // Cleared last, so that until the cover has faded the enemy's timer stands still and
    // OnClickAttack ignores clicks, although the button is already on.
    isDeadCharacter = false;
}

void AbstractBattleController::Read(SceneFields& fields) {
    // The paths follow the scene's object names, so renaming or moving an object there needs the
    // same change here.
    playerBehaviour = &fields.At<rr::PlayerBehaviour>("/Player");
    enemyBehaviour = &fields.At<rr::EnemyBehaviour>("/Enemy");
    blackIntermediateCover =
        &fields.At<SpriteRenderer>("/CameraRig/Main Camera/BlackIntermediateCover");
    road = &fields.At<Road>("/Road");
    attackButton = &fields.At<Button>("/Canvas/AttackButton");
    initialPosition = &fields.ObjectAt("/InitialPosition").transform();
}

}  // namespace rr
