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

    // What the preference store holds; a value it cannot read counts as unset (its default).
    static GameSettings Read();
    // Read(), or the defaults where no preference store is installed (an engine test that
    // builds its scene in code), with the run's overrides over it: what the running game
    // plays with.
    static GameSettings Current();

    // What a run's command line sets over the stored settings for that run alone, never
    // stored (--hold-to-strike for the bot). The program's shell sets them once before the
    // first scene; tests that set them put back an empty set.
    struct RunOverrides {
        std::optional<bool> holdToStrike;
    };
    static void SetRunOverrides(const RunOverrides& overrides);
    // Stores each setting that differs from what Read() gives now, and has the store write
    // to disk when anything changed: a switch writes its own key alone, and a default never
    // turns into a stored key by itself.
    static void Write(const GameSettings& settings);

    // "ja" and "en", the words the store and the --lang flag use.
    static const char* LanguageCode(Language language);
    static std::optional<Language> ParseLanguage(const std::string& code);

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

}  // namespace rr
