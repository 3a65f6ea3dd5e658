#include "platform/scene/Scene.hpp"

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SpriteRenderer.hpp"

namespace rr {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    screenSize_ = engine.screenSize();
}

Scene::~Scene() {
    Teardown();
}

double Scene::time() const {
    return engine_->time();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // The vector holds pointers, so references to objects stay valid when it grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent)
        object.transform().SetParent(&parent->transform(), false);
    return object;
}

GameObject& Scene::CreateWidget(std::string name, GameObject* parent) {
    GameObject& object = CreateObject(std::move(name), parent);
    object.AddComponent<RectTransform>();
    return object;
}

GameObject& Scene::CloneTree(const GameObject& source, GameObject* parent) {
    GameObject& copy = CreateObject(source.name(), parent);
    copy.SetActive(source.activeSelf());
    for (const auto& c : source.components()) {
        if (std::unique_ptr<Component> clone = c->Clone())
            copy.Attach(std::move(clone));
    }
    copy.transform().SetLocalScale(source.transform().localScale());
    // A layout rectangle carries its placement in its cloned anchors and anchored position.
    if (!copy.transform().rectTransform()) {
        copy.transform().SetLocalPosition(source.transform().localPosition());
    } else {
        copy.transform().localPosition_.z = source.transform().localPosition_.z;
    }
    for (const Transform* child : source.transform().children()) {
        CloneTree(child->gameObject(), &copy);
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    BeginBuild();
    GameObject* copy = nullptr;
    try {
        copy = &CloneTree(original, parent);
        // CloneTree copied local values, which at the top level would lose the old parents' share.
        // An original of scale 2 under a parent of scale 3 has world scale 6, and the clone gets
        // 6.
        if (!parent) {
            copy->transform().SetLocalScale(original.transform().lossyScale());
            copy->transform().SetPosition(original.transform().position());
        }
    } catch (...) {
        // The counter must come back down even on failure, or no later component would ever be
        // awoken. This also awakens the components copied before the exception.
        EndBuild();
        throw;
    }
    EndBuild();
    return *copy;
}

std::size_t Scene::NextLookupSlot() {
    static std::size_t slots = 0;
    return slots++;
}

void Scene::EndBuild() {
    // Nested builds leave the waking to the outermost: with the counter at 2, the inner end brings
    // it to 1 and returns.
    if (--deferAwake_ > 0)
        return;
    startsDue_ = true;
    // Walked by index with the size read again each time, because an Awake may add components and
    // reallocate the vector. Those added outside a build are already awoken by Attach and are
    // skipped here.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_)
        return;
    // Marked before descending, so a repeated call returns at once. The objects stay in memory
    // until FlushDestroyed, which keeps pointers to them usable for the rest of the frame.
    object.destroyed_ = true;
    destroyPending_ = true;
    HierarchyChanged();
    for (const auto& c : object.components_)
        routines_.StopAll(c.get());
    for (Transform* child : object.transform().children())
        Destroy(child->gameObject());
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->name() != name || o->destroyed())
            continue;
        if (includeInactive || o->activeInHierarchy())
            return o.get();
    }
    return nullptr;
}

bool Scene::Findable(const Component& c) {
    return c.gameObject().activeInHierarchy();
}

void Scene::SetScreenSize(Vec2 size) {
    screenSize_ = size;
    for (Canvas* c : canvases_)
        c->Fit(size);
}

std::vector<SpriteRenderer*>& Scene::SortedSprites() {
    auto before = [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->creationSequence() < b->creationSequence();
    };
    // The order rarely changes between calls, so a linear check usually spares the sort. Creation
    // sequences differ within a scene, so equal sorting orders still give one fixed result.
    if (!std::is_sorted(sprites_.begin(), sprites_.end(), before)) {
        std::sort(sprites_.begin(), sprites_.end(), before);
    }
    return sprites_;
}

void Scene::AdvanceTimers() {
    routines_.ResumeWaiting();
    tweens_.Update();
    scheduler_.Update();
    routines_.ResumeEndOfFrame();
}

void Scene::StartPending() {
    // The waiting ones are looked at again only when one of them may have become ready: a
    // hidden panel's components wait for Start all through a scene.
    if (!startsDue_)
        return;
    // Cleared before the loop so that a Start which enables or shows a component already passed
    // over raises it again for the next call.
    startsDue_ = false;
    // Components added by a Start are looked at in the same pass, as they come in.
    bool startedAny = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            startedAny = true;
            c->Start();
        }
    }
    if (startedAny) {
        // Erased only after the loop, as a Start may append to this list while it is being walked.
        // Components that were not ready stay and keep their order.
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                        [](const Component* c) { return c->started_; }),
                         unstarted_.end());
    }
}

void Scene::UpdateComponents(float dt) {
    // Components added during this loop get their Start (and first Update) next frame.
    // Those found to have no Update of their own (the no-op one ran) leave the list after it.
    const std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        // A component that has not had its Start is passed over, so Update never comes first.
        if (c->started_ && c->isActiveAndEnabled()) {
            c->Update(dt);
            updatersGone_ = updatersGone_ || !c->updates_;
        }
    }
    if (updatersGone_) {
        updatersGone_ = false;
        std::erase_if(updating_, [](const Component* c) { return !c->updates_; });
    }
}

void Scene::FlushDestroyed() {
    if (!destroyPending_)
        return;
    // An OnDestroy may destroy further objects, which raises the flag again. If the object at
    // index 5 destroys the one at index 2, the pass has already gone by it, and a second pass
    // picks it up.
    while (destroyPending_) {
        destroyPending_ = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            // An empty lifetime marks an object whose goodbyes have begun, so a further pass does
            // not call its OnDestroy twice.
            if (!o.destroyed_ || !o.lifetime_)
                continue;
            o.lifetime_.reset();  // tweens and callbacks tied to it stop from here on
            for (std::size_t k = 0; k < o.components_.size(); ++k)
                o.components_[k]->OnDestroy();
            o.DisposeSubscriptions();
        }
    }
    for (const auto& o : objects_) {
        if (!o->destroyed_)
            continue;
        Transform* parent = o->transform().parent();
        // Only the top of a destroyed subtree has a surviving parent to be removed from; the links
        // below it go with the objects.
        if (parent && !parent->gameObject().destroyed_)
            parent->RemoveChild(&o->transform());
    }
    // This reads the component's object, so the pointer lists are purged while the objects still
    // exist, and objects_ comes last.
    const auto gone = [](const Component* c) { return c->gameObject().destroyed(); };
    std::erase_if(components_, gone);
    std::erase_if(unstarted_, gone);
    std::erase_if(updating_, gone);
    // Outdates the kept FindObjectOfType answers, which may point to components about to be freed.
    ++lookupVersion_;
    std::erase_if(sprites_, gone);
    std::erase_if(canvases_, gone);
    std::erase_if(cameras_, gone);
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

void Scene::Teardown() {
    if (tornDown_)
        return;
    tornDown_ = true;
    // Routines first (so no tween end or stream value resumes one), then tweens and delayed
    // values, then the components' own goodbyes, then subscriptions, then the objects.
    routines_.Close();
    routines_.Clear();
    tweens_.Clear();
    scheduler_.Clear();
    // By index, since an OnDestroy may still add components and grow the list.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->OnDestroy();
    HierarchyChanged();
    for (auto& o : objects_) {
        o->destroyed_ = true;
        o->lifetime_.reset();
        o->DisposeSubscriptions();
    }
    // OnDestroy may have started tweens or timers; they go too.
    routines_.Clear();
    tweens_.Clear();
    scheduler_.Clear();
    // Another scene's scheduler may be current by now, and that one must be left in place.
    if (StreamScheduler::Current() == &scheduler_)
        StreamScheduler::SetCurrent(nullptr);
    sprites_.clear();
    canvases_.clear();
    cameras_.clear();
    components_.clear();
    unstarted_.clear();
    updating_.clear();
    lookups_.clear();
    ++lookupVersion_;
    // Last, because this frees the components that the lists above point to.
    objects_.clear();
}

}  // namespace rr
