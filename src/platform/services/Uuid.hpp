#pragma once

#include <cstddef>
#include <string>

namespace rr {

// Random identifiers from the operating system's secure random source.
class Uuid {
public:
    // A random (version 4) UUID in its 36-character form: lower-case hexadecimal digits in groups
    // of 8-4-4-4-12 separated by hyphens.
    static std::string NewV4();
    // Fills `size` bytes from the secure random source; throws std::runtime_error if it fails.
    static void SecureRandomBytes(void* out, std::size_t size);
    // Whether `text` has the 36-character form above (any version, lower case).
    static bool IsWellFormed(const std::string& text);
};

}  // namespace rr
