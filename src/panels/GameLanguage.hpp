#pragma once

// The language the game speaks and the size of its texts, for a run and while it runs.

#include <optional>
#include <string>
#include <vector>

#include "save/GameSettings.hpp"

namespace rr {

class Engine;

class GameLanguage {
public:
    // The language of a run: `flag` (--lang), else `stored` (the player's setting), else the
    // system's (`systemLanguages`, its language codes, most preferred first): English for an
    // English system, Japanese for any other.
    static Language Choose(std::optional<Language> flag, std::optional<Language> stored,
                           const std::vector<std::string>& systemLanguages);
    // Speaks `language` and draws texts large or not from now on, with the tables of the
    // installed asset catalogue. Throws TranslationError naming a missing or bad table.
    static void Apply(Language language, bool largeText);
    static Language Current();
    // Whether the assets hold texts of `language` (Japanese always).
    static bool Available(Language language);

    // For the settings panel, while the game runs: speaks `language` and rebuilds the current
    // scene at the end of the frame, so every text on screen reads in it (what the scene showed
    // starts over, as on arriving). Storing the choice is the caller's (GameSettings::Write).
    // A language whose tables the assets lack changes nothing.
    static void SetLanguage(Engine& engine, Language language);
    // Draws texts large or not from the next frame on; layouts follow without a rebuild.
    static void SetLargeText(bool large);
};

}  // namespace rr
