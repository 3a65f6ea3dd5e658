/*
 * Demangles a runtime type name through the C++ ABI where available, and otherwise returns the raw
 * name.
 */
#include "platform/TypeName.hpp"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace rr {

std::string TypeName(const std::type_info& type) {
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name)
        return name.get();
#endif
    return type.name();
}

}  // namespace rr
