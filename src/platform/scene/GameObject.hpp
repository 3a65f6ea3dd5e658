#pragma once

// An object of a scene: a name, a Transform, an active flag and components. Scenes create and
// own objects (Scene::CreateObject); references to them are plain pointers that stay valid
// until the object is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {

class CompositeDisposable;
class Disposable;
class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hidden objects and everything below them get no Update, are not drawn, take no taps and
    // are not found by FindObjectOfType. Their routines keep running.
    void SetActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Destroy was called; the object goes at the end of the frame.
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    // The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()))
                return t;
        }
        return nullptr;
    }
    // The first T on this object or below it (depth first, children in order). Inactive objects
    // are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    static constexpr std::uint32_t KindBit(Component::Kind kind) {
        return std::uint32_t{1} << static_cast<unsigned>(kind);
    }
    // The kinds attached, as KindBit bits: the renderer passes over a plain container's
    // components without looking at each.
    std::uint32_t kinds() const { return kinds_; }

    // The T on the object at `path` below this one; throws SceneLookupError naming the scene,
    // this object's path and `path` when the object is missing or has no T.
    template <class T>
    T& Get(std::string_view path) const {
        GameObject& o = GetRelative(path);
        if (T* t = o.GetComponent<T>())
            return *t;
        ThrowMissingComponent(path, typeid(T));
    }
    GameObject& GetRelative(std::string_view path) const;
    // "Canvas/Menu/QuestButton": the names from the top-level object down to this one.
    std::string Path() const;

    // Expires when the object is destroyed.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }
    // Subscriptions added here are disposed when the object is destroyed (after OnDestroy).
    CompositeDisposable& Disposables();

    [[noreturn]] void ThrowMissingComponent(std::string_view path,
                                            const std::type_info& type) const;

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void DisposeSubscriptions();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& c : components_) {
            if (auto* t = ComponentCast<T>(c.get()))
                out.push_back(t);
        }
        for (const Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    Scene* scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> lifetime_;
    std::unique_ptr<CompositeDisposable> disposables_;
    std::uint32_t kinds_ = 0;  // KindBit of every component attached
    bool active_ = true;
    bool destroyed_ = false;
    // activeInHierarchy as of the scene's hierarchyVersion activeVersion_.
    mutable bool activeInHierarchy_ = false;
    mutable std::uint64_t activeVersion_ = 0;
};

// Ties a subscription to an object's life: AddTo(stream.Subscribe(...), gameObject()).
const Disposable& AddTo(const Disposable& subscription, GameObject& owner);
const Disposable& AddTo(const Disposable& subscription, const Component& owner);

}  // namespace rr
