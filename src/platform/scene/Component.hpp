#pragma once

// A scene component: behaviour attached to a GameObject. Override the hooks you need; each runs
// on the frame thread, and everything is timed from the frame's dt, never from the wall clock.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineHandle.hpp"

namespace rr {

class Engine;
class GameObject;
class Input;
class Scene;
class Transform;

class Component {
public:
    // The engine's own component types, which the renderer, the raycaster and lookups tell apart
    // every frame: each of them (a final class) has `static constexpr Kind kKind` and passes it
    // to the constructor, so ComponentCast compares a byte instead of running a dynamic_cast.
    // Game components are Kind::Other and are found by dynamic_cast.
    enum class Kind : std::uint8_t {
        Other,
        RectTransform,
        Canvas,
        Camera,
        SpriteRenderer,
        Image,
        Text,
        Button,
        Slider,
        WidgetGroup,
        ScrollView,
    };

    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Kind kind() const { return kind_; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Input& input() const;

    // A disabled component gets no Update; a disabled audio source is silent.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs `routine` at once up to its first wait; this component owns it from then on and
    // destroys it when it is destroyed. Returns a handle other routines can wait on. A routine
    // started on an object that is being destroyed does not run.
    RoutineHandle StartRoutine(Routine routine);
    // Stops every routine this component started.
    void StopAllRoutines();

    // Expires when the object is destroyed: tie tweens and callbacks to it.
    std::weak_ptr<const void> Lifetime() const;

    // --- hooks ---
    // Once, when the component is created: right after AddComponent, or, for components a
    // scene builder creates, after the builder has returned (in creation order, before any
    // Start), so that references the builder wires are set. Do not rely on other objects'
    // Start having run.
    virtual void Awake() {}
    // Once, before the component's first Update: at the start of the first frame on which it is
    // active and enabled (also the frame its scene was loaded on, before input and Update).
    virtual void Start() {}
    // Every frame while active and enabled, after input, in creation order. An override must
    // not call this one: it tells the scene the component has no Update, and the scene stops
    // calling it.
    virtual void Update(float dt) {
        (void)dt;
        updates_ = false;
    }
    // When SetEnabled changes the flag (not when the object is shown or hidden).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, when the object is destroyed (end of the frame of Destroy) or its scene unloads.
    // Every other object of the scene still exists during this call.
    virtual void OnDestroy() {}
    // The copy Scene::Instantiate attaches to the clone; components that return null (the
    // default) are not cloned. References to other objects are copied as they are.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    explicit Component(Kind kind) : kind_(kind) {}
    // For Clone: copies the settings, not the attachment.
    Component(const Component& other) : kind_(other.kind_), enabled_(other.enabled_) {}
    // Called once when attached to its object, before Awake.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order within the scene
    Kind kind_ = Kind::Other;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true;  // false once the no-op Update above has run

public:
    std::uint64_t creationSequence() const { return sequence_; }
};

// `c` as a T, or null when it is not one: dynamic_cast<T*>(c), cheaper for the engine's types.
// The types with a kind are final and derive straight from Component, so a component with a
// kind other than Other is none of the game's types (nor any other T but Component itself).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (requires { T::kKind; }) {
        static_assert(std::is_final_v<T>, "a type with a kind must be final");
        return c && c->kind() == T::kKind ? static_cast<T*>(c) : nullptr;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        return c && c->kind() == Component::Kind::Other ? dynamic_cast<T*>(c) : nullptr;
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace rr
