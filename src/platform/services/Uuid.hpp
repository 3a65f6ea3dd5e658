#pragma once

#include <cstddef>
#include <functional>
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

    // While one is installed, every id NewV4 draws passes through `hook`, which returns the id
    // to use: a record of a run keeps the ids the run drew, and its replay hands out the same
    // ones again, so a fresh player's user id is the same in both. Guards nest; destroy them
    // in reverse order of creation.
    using Hook = std::function<std::string(std::string drawn)>;
    class ScopedHook {
    public:
        explicit ScopedHook(Hook hook);
        ~ScopedHook();
        ScopedHook(const ScopedHook&) = delete;
        ScopedHook& operator=(const ScopedHook&) = delete;

    private:
        Hook previous_;
    };

private:
    static Hook& InstalledHook();
};

}  // namespace rr
