#pragma once

// The hero in the scene: binds to its view model and turns the battle into motion, animation
// and its status panel. The hero's animation controller must have the states "Default", "Walk",
// "Attack", "Hit", "Win" and "Dead".

#include <memory>

#include "platform/Math.hpp"
#include "platform/rx/CompositeDisposable.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Animator;
class DamageView;
class PlayerStatusView;
class PlayerViewModel;
class SpriteRenderer;
class Transform;

class PlayerBehaviour : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene.
    PlayerStatusView* playerStatusView = nullptr;
    DamageView* damageView = nullptr;
    // Where the hero lands next to the enemy when it strikes.
    Transform* attackTarget = nullptr;
    // A second figure of the hero that the death sequences show pale and half transparent.
    SpriteRenderer* shadow = nullptr;

    PlayerStatusView* StatusView() const { return playerStatusView; }
    SpriteRenderer* Shadow() const { return shadow; }
    // From the start of an attack until the hero steps back.
    bool AtAttackPosition() const { return atAttackPosition; }

    const std::shared_ptr<PlayerViewModel>& ViewModel() const { return viewModel; }
    // Binds the hero: remembers its place and the attack spot, sets up the status panel, the
    // animations and the damage numbers. Bind once per battle; the reactions of a bound model
    // live as long as this object.
    void SetViewModel(std::shared_ptr<PlayerViewModel> model);

    // Starts the jump to the attack spot ("Attack"); the routine ends 1.25 s later with the
    // hero still there.
    RoutineHandle Attack();
    // The walk between enemies: a step forward and back at double animation speed over
    // `duration` seconds (at least 0.9), for the caller to run.
    Routine MoveToNext(float duration);
    // "Hit", then BackIfNeed.
    void PlayHit();
    // Steps back from the attack spot (after 0.1 s, in 0.1 s) if the hero stands there.
    void BackIfNeed();
    // Fades the hero's own picture out over 0.5 s.
    void MoveWithDead();
    // "Win", and the status panel fades out.
    void PlayWin();

    Animator* animatorComponent() const { return animator; }
    Vec3 OriginalPosition() const { return originalPosition; }

    void OnDestroy() override { disposable.Dispose(); }

private:
    Routine AttackRoutine();
    void Play(const char* state);

    Vec3 originalPosition;
    Vec3 targetPosition;
    Animator* animator = nullptr;
    std::shared_ptr<PlayerViewModel> viewModel;
    bool atAttackPosition = false;
    CompositeDisposable disposable;
};

}  // namespace rr
