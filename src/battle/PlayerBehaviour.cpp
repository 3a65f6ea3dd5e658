#include "battle/PlayerBehaviour.hpp"

#include <utility>

#include "battle/AnimationControllers.hpp"
#include "battle/DamageView.hpp"
#include "battle/PlayerStatusView.hpp"
#include "battle/PlayerViewModel.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"

namespace rr {

void PlayerBehaviour::SetViewModel(std::shared_ptr<PlayerViewModel> model) {
    viewModel = std::move(model);
    animator = gameObject().GetComponent<Animator>();
    originalPosition = transform().position();
    // Read once here, so the landing spot stays put even if the target object moves later.
    targetPosition = attackTarget->position();
    playerStatusView->Initialize();
    playerStatusView->SetPlayer(viewModel);
    animator->SetController(AnimationControllers::Load(viewModel->AnimatorController()));

    const auto hp = viewModel->HpObservable();
    disposable.Add(viewModel->DamageObservable().Subscribe(
        [this](const std::int32_t& damage) { damageView->PlayText(damage); }));
    // Not limited to the first zero, unlike the enemy's, because the hero can be revived and fall
    // again.
    disposable.Add(hp.Where([](const std::int32_t& v) { return v <= 0; })
                       .Delay(0.5f)
                       .Subscribe([this](const std::int32_t&) { Play("Dead"); }));
    // Compares each hit-point value with the one before to catch a revival: the pair (0, 100)
    // passes, (40, 100) does not. The delay equals that of "Dead", so the two states play in the
    // order of their causes.
    disposable.Add(
        hp.Pairwise()
            .Where([](const std::pair<std::int32_t, std::int32_t>& p) {
                return p.first <= 0 && p.second > 0;
            })
            .Delay(0.5f)
            .Subscribe([this](const std::pair<std::int32_t, std::int32_t>&) { Play("Default"); }));
}

void PlayerBehaviour::Play(const char* state) {
    if (animator)
        animator->Play(state);
}

RoutineHandle PlayerBehaviour::Attack() {
    return StartRoutine(AttackRoutine());
}

Routine PlayerBehaviour::AttackRoutine() {
    // Set before the jump begins, so a hit taken in mid-jump already sends the hero back.
    atAttackPosition = true;
    Play("Attack");
    JumpPosition(transform(), targetPosition, 0.3f, 1, 0.1f).SetEase(Ease::Linear);
    // The jump itself takes 0.1 s; the rest of the wait leaves time for the attack animation
    // before the routine's caller goes on.
    co_await Wait(1.25f);
}

Routine PlayerBehaviour::MoveToNext(float duration) {
    constexpr float Transition = 0.45f;
    // Saved so that the end of the walk restores this speed; otherwise each walk would double it
    // again.
    const float speed = animator ? animator->speed : 1.0f;
    const Vec3 base = transform().position();
    const Vec3 target{base.x + 0.5f, base.y + 0.25f, base.z};
    Play("Walk");
    if (animator)
        animator->speed = speed * 2.0f;
    co_await TweenPosition(transform(), target, Transition);
    co_await TweenPosition(transform(), base, Transition);
    // Fills up the time the two 0.45 s moves leave: for a duration of 1.5 that is 0.6 s, with the
    // walk animation still playing.
    co_await Wait(duration - 2.0f * Transition);
    Play("Default");
    if (animator)
        animator->speed = speed;
}

void PlayerBehaviour::PlayHit() {
    Play("Hit");
    BackIfNeed();
}

void PlayerBehaviour::BackIfNeed() {
    if (atAttackPosition) {
        TweenPosition(transform(), originalPosition, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    }
    // Cleared at once, not when the tween ends, so a second call does not start another step back.
    atAttackPosition = false;
}

void PlayerBehaviour::MoveWithDead() {
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        // Starts from the sprite's own colour and changes only alpha, so the tint stays the same
        // during the fade.
        Color clear = sprite->color;
        clear.a = 0.0f;
        TweenColor(*sprite, clear, 0.5f);
    }
}

void PlayerBehaviour::PlayWin() {
    Play("Win");
    playerStatusView->Hide();
}

void PlayerBehaviour::Read(SceneFields& fields) {
    playerStatusView = &fields.Ref<PlayerStatusView>("statusView");
    damageView = &fields.Ref<DamageView>("damageView");
    attackTarget = &fields.ObjectRef("attackTarget").transform();
    shadow = &fields.Ref<SpriteRenderer>("shadow");
}

}  // namespace rr
