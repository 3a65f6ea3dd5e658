/*
 * Looks a component type up by name, giving null for an unregistered one.
 */
#include "platform/scenefile/ComponentTypes.hpp"

namespace rr {

const ComponentTypes::Type* ComponentTypes::Find(std::string_view name) const {
    const auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace rr
