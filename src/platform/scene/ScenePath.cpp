// Looking objects up by path: names separated by '/', from a top-level object (Scene) or from an
// object (GameObject), hidden objects included, the first of equal sibling names winning.

#include <memory>
#include <string>
#include <string_view>

#include "platform/TypeName.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLookupError.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {

namespace {

// The first segment of `path` and the rest after its '/'.
std::pair<std::string_view, std::string_view> Split(std::string_view path) {
    // Both parts are views into the caller's string. "Panel/Title/Icon" gives "Panel" and
    // "Title/Icon"; "Panel/" gives "Panel" and an empty rest, so it reads the same as "Panel".
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Looks at direct children only, in child order. Objects already marked destroyed are passed over,
// so a live sibling of the same name can still be found while the old one is in the list.
GameObject* Child(const GameObject& parent, std::string_view name) {
    for (const Transform* child : parent.transform().children()) {
        GameObject& o = child->gameObject();
        if (o.name() == name && !o.destroyed())
            return &o;
    }
    return nullptr;
}

// Walks `path` down from `from`; on failure `missing` is the segment that named nothing and
// `reached` the object it was looked for under.
GameObject* Walk(const GameObject* from, std::string_view path, std::string_view* missing,
                 const GameObject** reached) {
    // An empty path skips the loop and gives `from` itself. From an object Bar, "../Label" climbs
    // to Bar's parent and then looks for its child Label.
    const GameObject* at = from;
    while (!path.empty()) {
        const auto [name, rest] = Split(path);
        const GameObject* next = nullptr;
        if (name == "..") {
            // A top-level object has no parent, so ".." there fails like a missing child instead
            // of reaching the scene's other top-level objects.
            next = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr;
        } else if (name != "." && !name.empty()) {
            next = Child(*at, name);
        } else {
            // "." and empty segments stay where they are, so "A//B" and "A/./B" lead to the same
            // object as "A/B".
            next = at;
        }
        if (next == nullptr) {
            *missing = name;
            *reached = at;
            return nullptr;
        }
        at = next;
        path = rest;
    }
    // The walk only reads the tree. The const is dropped here so that const lookups can still hand
    // out an object the caller may change.
    return const_cast<GameObject*>(at);
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

std::string ComponentTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the 4 characters erased are "rr::".
    if (name.rfind("rr::", 0) == 0)
        name.erase(0, 4);
    return name;
}

// The first top-level object named `name`, or null.
static const GameObject* TopLevel(const std::vector<std::unique_ptr<GameObject>>& objects,
                           std::string_view name) {
    for (const auto& o : objects) {
        // The list can hold objects from every level, so those with a parent are passed over.
        if (o->transform().parent() == nullptr && o->name() == name && !o->destroyed())
            return o.get();
    }
    return nullptr;
}

// The first segment is matched purely as a name among the top-level objects; ".", ".." and empty
// segments have their special meaning only in the rest of the path.
GameObject* Scene::TryGetObject(std::string_view path) const {
    const auto [first, rest] = Split(path);
    const GameObject* top = TopLevel(objects_, first);
    std::string_view missing;
    const GameObject* reached = nullptr;
    return top ? Walk(top, rest, &missing, &reached) : nullptr;
}

// The same search as TryGetObject, but it throws instead of giving null, with one message for an
// unknown top-level object and another for a break further down.
GameObject& Scene::GetObject(std::string_view path) const {
    const auto [first, rest] = Split(path);
    const GameObject* top = TopLevel(objects_, first);
    if (top == nullptr)
        throw SceneLookupError("scene " + Quote(name_) + ": no object " + Quote(path) +
                               " (no top-level object " + Quote(first) + ")");
    std::string_view missing;
    const GameObject* reached = nullptr;
    // Walk fills `missing` and `reached` whenever it gives null, so the message below can use
    // `reached` without testing it.
    if (GameObject* found = Walk(top, rest, &missing, &reached))
        return *found;
    throw SceneLookupError("scene " + Quote(name_) + ": no object " + Quote(path) + " (" +
                           Quote(reached->Path()) + " has no child " + Quote(missing) + ")");
}

void Scene::ThrowMissingComponent(std::string_view path, const std::type_info& type) const {
    throw SceneLookupError("scene " + Quote(name_) + ": " + Quote(path) + " has no " +
                           ComponentTypeName(type));
}

GameObject& GameObject::GetRelative(std::string_view path) const {
    std::string_view missing;
    const GameObject* reached = nullptr;
    if (GameObject* found = Walk(this, path, &missing, &reached))
        return *found;
    throw SceneLookupError("scene " + Quote(scene_->name()) + ": no object " + Quote(path) +
                           " below " + Quote(Path()) + " (" + Quote(reached->Path()) +
                           " has no child " + Quote(missing) + ")");
}

void GameObject::ThrowMissingComponent(std::string_view path, const std::type_info& type) const {
    // The path is resolved again so that the message can show the object's full path. If the path
    // itself names nothing, GetRelative throws its own error first.
    const GameObject& o = GetRelative(path);
    throw SceneLookupError("scene " + Quote(scene_->name()) + ": " + Quote(o.Path()) + " has no " +
                           ComponentTypeName(type));
}

// Climbs to the top level and puts each parent's name in front: for Icon below Title below Panel
// it grows from "Icon" to "Title/Icon" to "Panel/Title/Icon".
std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* p = transform_.parent(); p != nullptr; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace rr
