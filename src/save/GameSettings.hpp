#pragma once

#include <optional>
#include <string>

namespace rr {

enum class Language { Japanese, English };

// The player's options beyond sound, each under a preference key of its own. At their defaults
// the game plays exactly as it always has. Read once at start; the settings panel writes them
// as the player changes them.
struct GameSettings {
    // Unset: follow the system's language.
    std::optional<Language> language;
    bool holdToStrike = false;
    bool largeText = false;
    bool reduceMotion = false;
    bool vibration = true;

    static constexpr const char* LanguageKey = "Language";
    static constexpr const char* HoldToStrikeKey = "HoldToStrike";
    static constexpr const char* LargeTextKey = "LargeText";
    static constexpr const char* ReduceMotionKey = "ReduceMotion";
    static constexpr const char* VibrationKey = "Vibration";

    // What the preference store holds; a value it cannot read counts as unset.
    static GameSettings Read();
    // Stores every setting and has the store write to disk.
    static void Write(const GameSettings& settings);

    // "ja" and "en", the words the store and the --lang flag use.
    static const char* LanguageCode(Language language);
    static std::optional<Language> ParseLanguage(const std::string& code);
};

}  // namespace rr
