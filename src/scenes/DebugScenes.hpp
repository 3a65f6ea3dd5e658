#pragma once

// The developer scenes of the battle: "debug_battle" (the base battle loop with a test hero and
// quest; a death freezes the fight), "debug_battle_ad" (the same fight under the main game's
// controller, so the video revival can be played) and "ad_example" (the rewarded video sample).
// Their authored values are in assets/Scenes/<name>.json.

namespace rr {

class Engine;
class Scene;

class DebugScenes {
public:
    static void Register(Engine& engine);

    static void BuildDebugBattle(Scene& scene);
    static void BuildDebugBattleAd(Scene& scene);
    static void BuildAdExample(Scene& scene);
};

}  // namespace rr
