/*
 * Gives a component its surroundings through the one object pointer that GameObject::Attach sets,
 * and hands its routines to the scene's runner under its own address. The accessors need an
 * attached component; SetEnabled also works before that.
 */
#include "platform/scene/Component.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
Engine& Component::engine() const {
    return gameObject_->scene().engine();
}
const Input& Component::input() const {
    return engine().input();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Being enabled may make a waiting component ready for Start; one not yet attached has no
    // scene to tell.
    if (!started_ && gameObject_ != nullptr)
        gameObject_->scene().StartsDue();
    if (enabled) {
        OnEnable();
    } else {
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (gameObject_->destroyed())
        return {};
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    scene().routines().StopAll(this);
}

std::weak_ptr<const void> Component::Lifetime() const {
    return gameObject_->Lifetime();
}

}  // namespace rr
