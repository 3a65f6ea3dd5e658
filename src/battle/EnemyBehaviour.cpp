#include "battle/EnemyBehaviour.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "audio/SeManager.hpp"
#include "battle/DamageView.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/EnemyViewModel.hpp"
#include "panels/Motion.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"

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

    picture = viewModel->Sprite();
    flashPicture = hitFrame < 0 ? std::string()
                                : picture.substr(0, picture.find('#')) + "#" +
                                      std::to_string(hitFrame);
    flashLeft = 0.0f;
    knockBackAge = -1.0f;
    boundSprite = EnemySprite();
    if (SpriteRenderer* sprite = boundSprite) {
        sprite->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
        sprite->SetPicture(picture);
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
    ShowFeedback();
    // The punch rattles the enemy ten times in a twentieth of a second: a shake, which reduced
    // motion takes out. The sprite's knock-back, one small nudge, still shows the blow landing.
    // A still punch keeps its time, so the damage number pops when it always has.
    PunchPosition(transform(), ReduceMotion() ? Vec3{} : HitPunch, 0.05f, 10, 1.0f)
        .SetDelay(0.05f)
        .OnComplete([this, damage] {
            damageView->PlayText(damage);
            TweenPosition(transform(), originalPosition, 0.1f).SetDelay(0.1f);
        });
}

void EnemyBehaviour::Awake() {
    // The spark's authored size, read once the scene has set it.
    if (spark != nullptr) {
        sparkSize = spark->size;
        spark->color.a = 0.0f;
    }
}

void EnemyBehaviour::ShowFeedback() {
    SpriteRenderer* sprite = boundSprite;
    if (sprite == nullptr)
        return;
    if (!flashPicture.empty()) {
        flashLeft = FlashSeconds;
        sprite->SetPicture(flashPicture);
    }
    if (knockBack > 0.0f)
        knockBackAge = 0.0f;
    if (spark != nullptr && spark != sprite) {
        // Successive sparks land around the point in turn, so quick strikes do not stack.
        static constexpr Vec2 Turns[] = {{0.0f, 0.0f}, {-0.6f, 0.8f}, {0.5f, -0.7f},
                                         {-0.3f, -0.4f}, {0.4f, 0.6f}};
        const Vec2 turn = Turns[static_cast<std::size_t>(sparks++) % std::size(Turns)];
        const Vec3 c = sprite->transform().position();
        sparkBase = Vec3{c.x + sparkAt.x * sprite->size.x + turn.x * sparkSpread,
                         c.y + sparkAt.y * sprite->size.y + turn.y * sparkSpread, c.z};
        spark->transform().SetPosition(sparkBase);
        spark->flipX = (sparks % 2) == 0;
        sparkAge = 0.0f;
    }
}

void EnemyBehaviour::Update(float dt) {
    SpriteRenderer* sprite = boundSprite;
    if (sprite == nullptr)
        return;
    if (flashLeft > 0.0f) {
        flashLeft -= dt;
        if (flashLeft <= 0.0f)
            sprite->SetPicture(picture);
    }
    if (knockBackAge >= 0.0f && viewModel) {
        knockBackAge += dt;
        const float u = std::min(knockBackAge / KnockBackSeconds, 1.0f);
        // Out at once, back with an ease: a knock rather than a slide.
        const float away = knockBack * (1.0f - u) * (1.0f - u);
        const Vec3 bias = viewModel->EnemyLook().Bias();
        sprite->transform().SetLocalPosition(Vec3{bias.x + away, bias.y, bias.z});
        if (u >= 1.0f)
            knockBackAge = -1.0f;
    }
    if (spark != nullptr && sparkAge >= 0.0f) {
        sparkAge += dt;
        const float u = std::min(sparkAge / SparkSeconds, 1.0f);
        // Flares to full size in the first third, then shrinks and fades.
        const float grow = u < 0.33f ? 0.5f + 1.5f * u : 1.0f - 0.6f * (u - 0.33f);
        spark->size = Vec2{sparkSize.x * grow, sparkSize.y * grow};
        spark->color.a = u < 0.33f ? 1.0f : 1.0f - (u - 0.33f) / 0.67f;
        if (u >= 1.0f) {
            spark->color.a = 0.0f;
            sparkAge = -1.0f;
        }
    }
}

void EnemyBehaviour::OnDeath() {
    // Seven hops in under a third of a second shake the dying enemy; with reduced motion it
    // only fades. Nothing waits on the hops.
    if (!ReduceMotion()) {
        const Vec3 here = transform().position();
        JumpPosition(transform(), here, 0.3f, 7, 0.3f);
    }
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
    // The blow landing has a sound of its own, unlike the hero's slash.
    if (auto* se = scene().FindObjectOfType<SeManager>(); se && se->enemyStrikeAudio)
        se->PlayEnemyStrike();
    if (hitAction)
        hitAction();
    co_await TweenPosition(transform(), originalPosition, 0.4f);
}

void EnemyBehaviour::Read(SceneFields& fields) {
    statusView = &fields.Ref<EnemyStatusView>("statusView");
    damageView = &fields.Ref<DamageView>("damageView");
    hitFrame = fields.IntOr("hitFrame", hitFrame);
    spark = fields.RefOr<SpriteRenderer>("spark");
    sparkAt = fields.Vector2Or("sparkAt", sparkAt);
    sparkSpread = fields.FloatOr("sparkSpread", sparkSpread);
    knockBack = fields.FloatOr("knockBack", knockBack);

}

}  // namespace rr
