/*
 * Keeps an object's active state, its components and the subscriptions tied to its life. Attach
 * wires a component to the object and the scene before any hook runs, and activeInHierarchy caches
 * its answer against the scene's hierarchy version.
 */
#include "platform/scene/GameObject.hpp"

#include "platform/rx/CompositeDisposable.hpp"
#include "platform/scene/Scene.hpp"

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
        // Once the lifetime has ended, DisposeSubscriptions may already have passed, so a set
        // first made now starts out disposed.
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

void GameObject::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    scene_->HierarchyChanged();
}

bool GameObject::activeInHierarchy() const {
    const std::uint64_t version = scene_->hierarchyVersion();
    // Versions start at 1 and activeVersion_ at 0, so the first call computes; the climb stops at
    // the first ancestor already up to date.
    if (activeVersion_ != version) {
        const Transform* parent = transform_.parent();
        activeInHierarchy_ =
            active_ && !destroyed_ && (!parent || parent->gameObject().activeInHierarchy());
        activeVersion_ = version;
    }
    return activeInHierarchy_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.sequence_ = scene_->NextSequence();
    components_.push_back(std::move(component));
    kinds_ |= KindBit(c.kind());
    scene_->Track(c);
    c.OnAttached();
    if (!scene_->awakeDeferred()) {
        // Set before Awake: if Awake instantiates something, EndBuild would otherwise awaken this
        // component again.
        c.awoken_ = true;
        c.Awake();
    }
}

}  // namespace rr
