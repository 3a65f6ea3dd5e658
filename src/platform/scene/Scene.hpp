#pragma once

// One loaded scene: its objects (owned here, in creation order), the routines its components
// started, and the registries the renderer walks. A scene is built from its file
// "Scenes/<name>" (or by a builder registered under its name, Engine::RegisterScene) and lives
// until another scene is loaded; everything it owns dies with it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/FrameClock.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "platform/rx/StreamScheduler.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TweenRunner.hpp"

namespace rr {

class Camera;
class Canvas;
class Engine;
class SpriteRenderer;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // A new object at the top level (parent null) or as the last child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object with a layout rectangle (RectTransform), for widgets under a Canvas.
    GameObject& CreateWidget(std::string name, GameObject* parent = nullptr);
    // Clones `original` and everything below it, with each component's Clone. With no parent
    // the clone is at the top level at the original's world position and scale; with a parent
    // it keeps the original's local values. Awake runs once the whole copy exists.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroys the object and everything below it at the end of this frame; their routines stop
    // at once and they are no longer updated, drawn or found.
    void Destroy(GameObject& object);

    // The first component of type T, in creation order, whose object is active in the
    // hierarchy (and not being destroyed); null when there is none.
    template <class T>
    T* FindObjectOfType() const {
        // Scenes look the same few types up every frame: the answer is kept until a component
        // comes or goes or an object is shown, hidden, re-parented or destroyed.
        Lookup& kept = KeptLookup(LookupSlotOf<T>());
        if (kept.version == lookupVersion_ && kept.hierarchyVersion == hierarchyVersion_)
            return static_cast<T*>(kept.found);
        T* found = nullptr;
        for (Component* c : components_) {
            // The type first: it looks at the component's kind, while Findable climbs to its
            // object.
            if (auto* t = ComponentCast<T>(c); t != nullptr && Findable(*c)) {
                found = t;
                break;
            }
        }
        kept = {lookupVersion_, hierarchyVersion_, found};
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (!Findable(*c))
                continue;
            if (auto* t = ComponentCast<T>(c))
                found.push_back(t);
        }
        return found;
    }
    // The first active object with this name (in creation order), or null. With
    // includeInactive hidden objects count too (not those being destroyed).
    GameObject* Find(std::string_view name, bool includeInactive = false) const;

    // The object at `path`, names from a top-level object down ("Canvas/Menu/QuestButton"),
    // hidden ones included; the first of equal names wins. Throws SceneLookupError naming the
    // scene, the path and the name that was not found.
    GameObject& GetObject(std::string_view path) const;
    // The T on the object at `path`; throws SceneLookupError naming the scene and the path when
    // the object is missing or has no T.
    template <class T>
    T& Get(std::string_view path) const {
        GameObject& o = GetObject(path);
        if (T* t = o.GetComponent<T>())
            return *t;
        ThrowMissingComponent(path, typeid(T));
    }
    // The object at `path` or null; never throws.
    GameObject* TryGetObject(std::string_view path) const;

    // The clock this scene's routines, tweens and delayed streams read.
    const FrameClock& clock() const { return clock_; }
    RoutineRunner& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }
    // The frame clock of Delay and Timer; current while this scene runs.
    StreamScheduler& scheduler() { return scheduler_; }
    // The game's area in window pixels; "one screen height" is screenSize().y.
    Vec2 screenSize() const { return screenSize_; }
    // Game time of the current frame, in seconds.
    double time() const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // --- used by the engine's components and the frame loop ---
    void RegisterSprite(SpriteRenderer* s) { sprites_.push_back(s); }
    void RegisterCanvas(Canvas* c) { canvases_.push_back(c); }
    void RegisterCamera(Camera* c) { cameras_.push_back(c); }
    // Keeps the sprite list in drawing order (sortingOrder, then creation) without allocating.
    std::vector<SpriteRenderer*>& SortedSprites();
    bool awakeDeferred() const { return deferAwake_ > 0; }
    // Moves on whenever an object is shown, hidden, re-parented or destroyed; objects keep their
    // activeInHierarchy from one change to the next instead of climbing to the top each time.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() {
        ++hierarchyVersion_;
        startsDue_ = true;
    }
    std::uint64_t NextSequence() { return ++sequence_; }
    void Track(Component& component) {
        components_.push_back(&component);
        unstarted_.push_back(&component);
        updating_.push_back(&component);
        ++lookupVersion_;
        startsDue_ = true;
    }
    // Something that decides whether a component may start changed (it was enabled or awoke):
    // the next frame looks through the components waiting for Start again.
    void StartsDue() { startsDue_ = true; }

    [[noreturn]] void ThrowMissingComponent(std::string_view path,
                                            const std::type_info& type) const;

private:
    friend class Engine;
    friend class SceneBuildScope;
    struct Lookup {
        std::uint64_t version = 0;
        std::uint64_t hierarchyVersion = 0;
        Component* found = nullptr;
    };
    // A small number per type looked up, the same in every scene.
    static std::size_t NextLookupSlot();
    template <class T>
    static std::size_t LookupSlotOf() {
        static const std::size_t slot = NextLookupSlot();
        return slot;
    }
    Lookup& KeptLookup(std::size_t slot) const {
        if (slot >= lookups_.size())
            lookups_.resize(slot + 1);
        return lookups_[slot];
    }
    static bool Findable(const Component& c);
    void BeginBuild() { ++deferAwake_; }
    // Leaves a build that failed without awaking what it made.
    void AbortBuild() { --deferAwake_; }
    void EndBuild();
    void SetScreenSize(Vec2 size);
    void BeginFrame(Ticks now, std::uint64_t frame) {
        clock_.Set(now, frame);
        StreamScheduler::SetCurrent(&scheduler_);
    }
    // Steps 5 to 8 of the frame: routines, tweens, delayed streams, end of frame.
    void AdvanceTimers();
    void StartPending();
    void UpdateComponents(float dt);
    void FlushDestroyed();
    void Teardown();
    GameObject& CloneTree(const GameObject& source, GameObject* parent);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;   // creation order
    std::vector<Component*> unstarted_;    // the ones still waiting for Start, creation order
    std::vector<Component*> updating_;     // all but those known to have no Update, creation order
    mutable std::vector<Lookup> lookups_;  // FindObjectOfType's answers, by LookupSlotOf
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Canvas*> canvases_;
    std::vector<Camera*> cameras_;
    FrameClock clock_;  // before the runners, which read it
    RoutineRunner routines_{clock_};
    TweenRunner tweens_{clock_};
    StreamScheduler scheduler_{clock_};
    Vec2 screenSize_;
    std::uint64_t sequence_ = 0;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t lookupVersion_ = 1;  // moves on whenever a component comes or goes
    bool startsDue_ = false;
    bool updatersGone_ = false;  // some component of updating_ turned out to have no Update
    int deferAwake_ = 0;
    bool destroyPending_ = false;
    bool tornDown_ = false;
};

}  // namespace rr
