/*
 * Wires components into an object and its scene, and ties subscriptions to the object through a
 * disposable collection created on first use. Attach sets a component's owner and sequence number
 * before the scene tracks it and its hooks run, so those hooks can already reach the object.
 */
#include "platform/GameObject.hpp"

#include "platform/Scene.hpp"
#include "platform/rx/CompositeDisposable.hpp"

namespace rr {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      lifetime_(std::make_shared<char>(0)) {}

GameObject::~GameObject() = default;

CompositeDisposable& GameObject::Disposables() {
    if (!disposables_) {
        disposables_ = std::make_unique<CompositeDisposable>();
        // A collection first requested after destruction, once the lifetime token is gone, starts
        // out disposed.
        if (destroyed_ && !lifetime_)
            disposables_->Dispose();
    }
    return *disposables_;
}

void GameObject::DisposeSubscriptions() {
    if (disposables_)
        disposables_->Dispose();
}

const Disposable& AddTo(const Disposable& subscription, GameObject& owner) {
    return subscription.AddTo(owner.Disposables());
}

const Disposable& AddTo(const Disposable& subscription, const Component& owner) {
    return subscription.AddTo(owner.gameObject().Disposables());
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!o.active_ || o.destroyed_)
            return false;
    }
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // This reference survives the move below because only the owning pointer changes hands.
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
