#pragma once

// The battle loop: walks the hero in, fights the quest's enemies one after another, and ends by
// calling the success callback, or, through a variant's death handling, the failure callback.
// Every accepted tap on the attack button is one strike; each enemy's timer fills in game time
// and strikes the hero when full. With the player's hold-to-strike setting, holding the button
// strikes again at the pace of StrikeRepeat.
//
// A scene sets the references, the road's sprites, then starts the controller exactly once
// (StartQuest, or runs StartQuestEnumerator on it); each start adds a click listener to the
// attack button. A controller fights one quest; nothing resets it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/FrameClock.hpp"
#include "platform/rx/CompositeDisposable.hpp"
#include "battle/StrikeRepeat.hpp"
#include "platform/scene/Component.hpp"
#include "records/AbstractQuest.hpp"
#include "records/PlayerData.hpp"

namespace rr {

class SceneFields;

class Button;
class EnemyBehaviour;
class EnemyViewModel;
class PlayerBehaviour;
class PlayerViewModel;
class Road;
class SpriteRenderer;
class Transform;

class AbstractBattleController : public Component {
public:
    // Wires the battle stage the scene file includes (Prefabs/BattleStage): the hero, the
    // enemy, the cover, the road, the attack button and the start position, by their paths.
    void Read(SceneFields& fields);
    // Set by the scene.
    rr::PlayerBehaviour* playerBehaviour = nullptr;
    rr::EnemyBehaviour* enemyBehaviour = nullptr;
    // Covers the battle view; normally transparent, black while the hero lies dead.
    SpriteRenderer* blackIntermediateCover = nullptr;
    Road* road = nullptr;
    Button* attackButton = nullptr;
    // Where the hero stands before it walks in.
    Transform* initialPosition = nullptr;

    rr::PlayerBehaviour* PlayerBehaviour() const { return playerBehaviour; }
    rr::EnemyBehaviour* EnemyBehaviour() const { return enemyBehaviour; }
    SpriteRenderer* BlackIntermediateCover() const { return blackIntermediateCover; }
    Button* AttackButton() const { return attackButton; }

    // Starts the entry sequence on this controller and returns its handle; it ends once the
    // hero has walked in, not when the battle ends. Throws std::invalid_argument for a quest
    // without enemies or with an enemy whose timer duration is not above 0.
    RoutineHandle StartQuest(PlayerData playerData, std::shared_ptr<const AbstractQuest> quest,
                             std::function<void()> onSucceedQuest,
                             std::function<void()> onFailedQuest);
    // The entry sequence, not started (the caller runs it on this controller).
    Routine StartQuestEnumerator(PlayerData playerData, std::shared_ptr<const AbstractQuest> quest,
                                 std::function<void()> onSucceedQuest,
                                 std::function<void()> onFailedQuest);

    // Whether the enemy timer advances this frame: the hero has walked in, the enemy lives and
    // the hero does not lie dead.
    virtual bool IsAbleUpdateEnemyTimer() const;

    // Battle state, for scenes and tests.
    int CurrentEnemyIndex() const { return currentEnemyIndex; }
    bool IsDeadCharacter() const { return isDeadCharacter; }
    bool HasInitialized() const { return hasInitialized; }
    // Whether the attack button is put away: from the hero's death, and from the win until the
    // scene ends, so that no result panel, offer or sponsor clip sits over it. It comes back
    // with the fight (a revival).
    bool IsAttackButtonPutAway() const { return attackButtonPutAway; }
    const std::shared_ptr<rr::PlayerViewModel>& HeroViewModel() const { return playerViewModel; }
    const std::shared_ptr<EnemyViewModel>& CurrentEnemy() const { return enemyViewModel; }
    const AbstractQuest* CurrentQuest() const { return quest.get(); }

    void Update(float dt) override;
    void OnDestroy() override;

protected:
    // Run when the hero dies. The base waits for the end of the frame and reports nothing, so
    // the battle simply stops.
    virtual Routine OnDeadPlayer();
    // Called once at the end of the entry sequence.
    virtual void OnAwake() {}
    void OnFailedQuest();
    // After 1 s: the hero back at full hit points, the shadow and the cover fading out over
    // 1 s, the enemy panel returning; the battle resumes once the cover has cleared.
    Routine RecoveryRoutine();

private:
    void SetNextEnemy();
    void OnClickAttack();
    // Switching the button on also brings it back when it was put away.
    void ChangeAttackButtonInteractable(bool interactable);
    void PutAwayAttackButton();
    void OnDeadCharacter();
    Routine OnDefeatEnemy();
    Routine OnFilledEnemyTimer();
    Routine OnNextEnemy();
    Routine OnClearBattle();

    int currentEnemyIndex = 0;
    std::shared_ptr<const AbstractQuest> quest;
    bool isDeadCharacter = false;
    CompositeDisposable disposable;
    std::function<void()> onSucceedQuest;
    std::function<void()> onFailedQuest;
    bool hasInitialized = false;
    bool attackButtonPutAway = false;
    // The least damage of a heavy blow against the current enemy, by the hero and by it.
    std::int32_t heroHeavyFrom = INT32_MAX;
    std::int32_t enemyHeavyFrom = INT32_MAX;
    // The player's setting, read when the quest starts.
    bool holdToStrike = false;
    StrikeRepeat strikeRepeat;

    std::shared_ptr<rr::PlayerViewModel> playerViewModel;
    std::shared_ptr<rr::EnemyViewModel> enemyViewModel;
    // The enemy's timer in whole ticks of the frame clock, and the value last given to the view
    // model (a reset from elsewhere shows as a different value): summed floats fall short, and
    // a 1 s timer would fill a frame after a 1 s wait ends.
    Ticks timerTicks = 0;
    float timerShown = 0.0f;
    // The subscription on the hero's hit points, for the controller's whole life.
    CompositeDisposable playerDisposable;
};

}  // namespace rr
