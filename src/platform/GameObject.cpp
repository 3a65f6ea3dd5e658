#include "platform/GameObject.hpp"

#include "platform/Scene.hpp"

namespace rr {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      lifetime_(std::make_shared<char>(0)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!o.active_ || o.destroyed_)
            return false;
    }
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.sequence_ = scene_->NextSequence();
    components_.push_back(std::move(component));
    scene_->Track(c);
    c.OnAttached();
    if (!scene_->awakeDeferred()) {
        c.awoken_ = true;
        c.Awake();
    }
}

}  // namespace rr
