#include "battle/EnemyBehaviour.hpp"

#include <utility>

#include "audio/SeManager.hpp"
#include "battle/DamageView.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/EnemyViewModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/tween/ObjectTweens.hpp"

namespace rr {

SpriteRenderer* EnemyBehaviour::EnemySprite() const {
    return gameObject().GetComponentInChildren<SpriteRenderer>(true);
}

void EnemyBehaviour::SetViewModel(std::shared_ptr<EnemyViewModel> model) {
    viewModel = std::move(model);
    originalPosition = transform().position();
    disposable.Clear();
    statusView->Initialize();
    statusView->SetEnemy(viewModel);

    if (SpriteRenderer* sprite = EnemySprite()) {
        sprite->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
        sprite->SetPicture(viewModel->Sprite());
        sprite->transform().SetLocalPosition(viewModel->EnemyLook().Bias());
        const float size = viewModel->EnemyLook().SpriteSize();
        sprite->size = Vec2{size, size};
    }

    disposable.Add(viewModel->DamageObservable().Subscribe(
        [this](const std::int32_t& damage) { OnHit(damage); }));
    disposable.Add(viewModel->HpObservable()
                       .Where([](const std::int32_t& v) { return v <= 0; })
                       .First()
                       .Delay(0.5f)
                       .Subscribe([this](const std::int32_t&) { OnDeath(); }));
}

void EnemyBehaviour::OnHit(std::int32_t damage) {
    PunchPosition(transform(), HitPunch, 0.05f, 10, 1.0f)
        .SetDelay(0.05f)
        .OnComplete([this, damage] {
            damageView->PlayText(damage);
            TweenPosition(transform(), originalPosition, 0.1f).SetDelay(0.1f);
        });
}

void EnemyBehaviour::OnDeath() {
    const Vec3 here = transform().position();
    JumpPosition(transform(), here, 0.3f, 7, 0.3f);
    if (SpriteRenderer* sprite = EnemySprite()) {
        TweenColor(*sprite, Color{1.0f, 1.0f, 1.0f, 0.0f}, 0.5f).SetDelay(0.4f);
    }
    if (auto* se = scene().FindObjectOfType<SeManager>())
        se->PlayDefeat();
}

Routine EnemyBehaviour::Attack(std::function<void()> hitAction) {
    const Vec3 o = originalPosition;
    const Vec3 windUp{o.x + 0.25f, o.y + 0.125f, o.z};
    const Vec3 lunge{o.x - 0.9f, o.y - 0.6f, o.z};
    co_await TweenPosition(transform(), windUp, 0.2f);
    co_await Wait(0.2f);
    co_await TweenPosition(transform(), lunge, 0.05f);
    if (auto* se = scene().FindObjectOfType<SeManager>())
        se->PlayAttack();
    co_await Wait(0.05f);
    if (hitAction)
        hitAction();
    co_await TweenPosition(transform(), originalPosition, 0.4f);
}

void EnemyBehaviour::Read(SceneFields& fields) {
    statusView = &fields.Ref<EnemyStatusView>("statusView");
    damageView = &fields.Ref<DamageView>("damageView");
}

}  // namespace rr
