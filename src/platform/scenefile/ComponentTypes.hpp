#pragma once

// The component types a scene file may name, by the names it uses ("Text", "EnemyStatusView").
// Each type is created on its object first; once every object and component of the file exists,
// its authored values are read, so references between components resolve whatever their order
// in the file. A type reads its values in a member `void Read(SceneFields&)`; a type without one
// takes no authored values.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.hpp"

namespace rr {

class Component;
class SceneFields;

class ComponentTypes {
public:
    struct Type {
        std::function<Component&(GameObject&)> create;
        std::function<void(Component&, SceneFields&)> read;
    };

    // Registers T under `name`; registering a name again replaces it.
    template <class T>
    void Add(std::string name) {
        Type type;
        type.create = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        if constexpr (requires(T & t, SceneFields & f) { t.Read(f); }) {
            type.read = [](Component& c, SceneFields& f) { static_cast<T&>(c).Read(f); };
        }
        types_[std::move(name)] = std::move(type);
    }
    // Registers a type whose values are read by a free function (the engine's own widgets, which
    // know nothing of scene files).
    template <class T>
    void Add(std::string name, void (*read)(T&, SceneFields&)) {
        Type type;
        type.create = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        type.read = [read](Component& c, SceneFields& f) { read(static_cast<T&>(c), f); };
        types_[std::move(name)] = std::move(type);
    }

    const Type* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::unordered_map<std::string, Type> types_;
};

}  // namespace rr
