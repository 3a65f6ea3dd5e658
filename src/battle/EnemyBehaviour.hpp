#pragma once

// The enemy in the scene, re-bound to every enemy of a quest. Its picture is the first sprite
// on its object or below it; all its motion is tweens: the flinch when hit, the shake and fade
// when it falls, the wind-up and lunge of its strike.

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

    Vec3 originalPosition;
    CompositeDisposable disposable;
    std::shared_ptr<EnemyViewModel> viewModel;
};

}  // namespace rr
