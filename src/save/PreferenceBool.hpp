#pragma once

#include <optional>
#include <string>

namespace rr {

// Booleans in the preference store: written "True" or "False", read ignoring letter case and
// surrounding white space.
class PreferenceBool {
public:
    static const char* Format(bool value) { return value ? "True" : "False"; }
    // The boolean stored under `key`, or `fallback` when the key is absent or holds other text
    // than a boolean: a setting never stops the game, and the next Write() replaces the text.
    static bool Read(const std::string& key, bool fallback);
    // The boolean `text` stands for, or nothing.
    static std::optional<bool> Parse(const std::string& text);
    // Stores the boolean under `key` and has the store write to disk.
    static void Write(const std::string& key, bool value);
};

}  // namespace rr
