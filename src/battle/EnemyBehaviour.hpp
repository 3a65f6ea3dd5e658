#pragma once

// The enemy in the scene, re-bound to every enemy of a quest. Its picture is the first sprite
// on its object or below it; all its motion is tweens: the flinch when hit, the shake and fade
// when it falls, the wind-up and lunge of its strike.
//
// Every strike on it also shows at once, for a player tapping fast: the picture flashes to its
// hit frame, a spark flares where the blade meets it, and the picture is knocked back a little
// and springs back. These run on the picture and the spark alone (the object's own position
// belongs to the flinch), and none of them delays anything of the fight.

#include <functional>
#include <memory>
#include <string>

#include "platform/Math.hpp"
#include "platform/rx/CompositeDisposable.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class DamageView;
class EnemyStatusView;
class EnemyViewModel;
class SpriteRenderer;

class EnemyBehaviour : public Component {
public:
    // The flinch of every hit: a punch of the enemy's position by this vector. Its rise is the
    // room an enemy needs above its head (the looks are framed for it).
    static constexpr Vec3 HitPunch{0.2f, 0.15f, 0.0f};

    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene.
    DamageView* damageView = nullptr;
    EnemyStatusView* statusView = nullptr;
    // How large (world units, square) each enemy picture is drawn; set by the scene, since a
    // picture carries no size of its own here. Unset: the sprite keeps its size.
    std::function<float(const std::string& picture)> pictureSize;
    // Optional, set by the scene: the frame of every enemy picture that shows it flashing
    // (negative: no flash); the spark sprite, where on the picture it flares (shares of the
    // picture's size from its centre) and how far apart successive sparks land (world units);
    // how far the picture is knocked back (world units).
    int hitFrame = -1;
    SpriteRenderer* spark = nullptr;
    Vec2 sparkAt{-0.3f, 0.0f};
    float sparkSpread = 0.0f;
    float knockBack = 0.0f;

    static constexpr float FlashSeconds = 0.08f;
    static constexpr float SparkSeconds = 0.15f;
    static constexpr float KnockBackSeconds = 0.12f;

    // Whether the picture shows its hit frame now.
    bool IsFlashing() const { return flashLeft > 0.0f; }

    void Awake() override;
    void Update(float dt) override;

    EnemyStatusView* StatusView() const { return statusView; }

    const std::shared_ptr<EnemyViewModel>& ViewModel() const { return viewModel; }
    // Binds the next enemy: drops the previous one's reactions, shows its picture opaque at its
    // look's offset and fills the status panel. The current world position becomes the
    // resting position.
    void SetViewModel(std::shared_ptr<EnemyViewModel> model);

    // The strike, for the caller to run and wait for (about 0.9 s): wind-up, lunge, and
    // `hitAction` at the moment of impact.
    Routine Attack(std::function<void()> hitAction);

    Vec3 OriginalPosition() const { return originalPosition; }
    SpriteRenderer* EnemySprite() const;

    void OnDestroy() override { disposable.Dispose(); }

private:
    void OnHit(std::int32_t damage);
    void OnDeath();

    void ShowFeedback();

    Vec3 originalPosition;
    SpriteRenderer* boundSprite = nullptr;
    std::string picture;
    std::string flashPicture;
    float flashLeft = 0.0f;
    float sparkAge = -1.0f;
    float knockBackAge = -1.0f;
    int sparks = 0;
    Vec3 sparkBase;
    Vec2 sparkSize;
    CompositeDisposable disposable;
    std::shared_ptr<EnemyViewModel> viewModel;
};

}  // namespace rr
