#pragma once

// The developer scenes of the battle: "debug_battle" (the base battle loop with a test hero and
// quest; a death freezes the fight), "debug_battle_ad" (the same fight under the main game's
// controller, so the video revival can be played), "ad_example" (the rewarded video sample) and
// "list_example" (a scrolling list) and "debug_intro" (writes a prepared save with the tutorial
// finished and goes to "main").
// Each is its scene file, assets/Scenes/<name>.json.

namespace rr {

class Engine;

class DebugScenes {
public:
    static void Register(Engine& engine);
};

}  // namespace rr
