#pragma once

// Readable type names for error messages.

#include <string>
#include <typeinfo>

namespace rr {

// The readable (demangled where the compiler allows) name of a type.
std::string TypeName(const std::type_info& type);

}  // namespace rr
