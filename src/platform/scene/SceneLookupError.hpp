#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace rr {

// Raised when a scene's object or component is looked up by a path that names nothing: the
// message names the scene, the path and what was missing.
class SceneLookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The type's name as a reader knows it: "Button" for rr::Button.
std::string ComponentTypeName(const std::type_info& type);

}  // namespace rr
