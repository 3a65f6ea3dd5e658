#pragma once

// Game services (preference store, asset catalogue, analytics, ...) registered by type, so scene
// builders reach them without the platform layer knowing their types. The registry does not own
// them: whoever sets a service keeps it alive while the engine runs.

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace rr {

class Services {
public:
    template <class T>
    void Set(T* service) {
        entries_[std::type_index(typeid(T))] = service;
    }
    // Throws std::logic_error naming the type when no service of type T is set.
    template <class T>
    T& Get() const {
        if (T* service = TryGet<T>())
            return *service;
        throw std::logic_error("No service of type " + TypeName(typeid(T)) + " is registered");
    }
    template <class T>
    T* TryGet() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The readable (demangled where the compiler allows) name of a type.
    static std::string TypeName(const std::type_info& type);

private:
    std::unordered_map<std::type_index, void*> entries_;
};

}  // namespace rr
