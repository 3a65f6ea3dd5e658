#pragma once

// What a change in the settings panel does to the running game beyond storing it. The panel
// stores each setting at once (GameSettings); the settings read at each use (hold to strike,
// reduce motion, vibration) follow by themselves, while the language and the text size are
// the text machinery's to switch, here, as the player chooses them.

#include "save/GameSettings.hpp"

namespace rr {

class Engine;

class LiveSettings {
public:
    // The language the game shows now.
    static Language ShownLanguage();
    // The running game's texts switch to `language` (just stored): the scene on screen is
    // built again in it at the end of the frame.
    static void ApplyLanguage(Engine& engine, Language language);
    // Whether the texts are large now: the stored choice, or --large-text for the run.
    static bool ShownLargeText();
    // The running game's texts switch to large or normal size (just stored).
    static void ApplyTextSize(bool large);
};

}  // namespace rr
