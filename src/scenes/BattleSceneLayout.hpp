#pragma once

// Builds the battle part of a scene on a 1080x1920 portrait layout: the battle view in the upper
// 60% (camera, diagonal road, hero lower left, enemy upper right, the black cover, damage
// numbers), the enemy status panel at the top, the hero status panel below the battle view, the
// big attack button at the bottom, and over those two, once the hero has fallen, the message
// window (which is the skip button) and the video offer panel. The scenes with a battle (the
// debug battles, later the main battle and the opening) share it and only add their driver.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.hpp"

namespace rr {

class AbstractBattleController;
class AdView;
class BattleCamera;
class Button;
class EnemyBehaviour;
class GameObject;
class PlayerBehaviour;
class Road;
class Scene;
class Text;
class Transform;

// The authored values of a battle scene, from assets/Scenes/<scene>.json.
struct BattleSceneTexts {
    std::string title;
    std::string attack = "こうげき";
    std::string skip = "スキップ";
    std::string offer;
    std::string yes = "はい";
    std::string no = "いいえ";
    std::vector<std::string> adRecoveryMessage;
    std::vector<std::string> recoveryMessage;
    Color ground{0.15f, 0.44f, 0.47f, 1.0f};
    // The tint of the status panels' framed picture.
    Color panel{1.0f, 1.0f, 1.0f, 1.0f};
    // World size of the enemy pictures, by picture ("enemySizes"), and of any other one.
    std::vector<std::pair<std::string, float>> enemySizes;
    float enemySize = 0.8f;

    // Reads "Scenes/<scene>" from the content catalogue; a missing or malformed member is an
    // error naming the file and the field.
    static BattleSceneTexts Read(const std::string& sceneName);
};

struct BattleSceneLayout {
    AbstractBattleController* controller = nullptr;
    PlayerBehaviour* player = nullptr;
    EnemyBehaviour* enemy = nullptr;
    Road* road = nullptr;
    BattleCamera* camera = nullptr;
    Button* attackButton = nullptr;
    Text* messageText = nullptr;
    Button* skipButton = nullptr;
    AdView* adView = nullptr;
    GameObject* canvas = nullptr;

    // Builds everything and wires the controller that `addController` attaches to the given
    // object (the variant of the scene). The attack button starts non-interactable, the skip
    // button and the offer panel hidden.
    // A widget placed by its centre, in reference pixels from the parent's top-left corner
    // (y down), as the layout is drawn.
    static GameObject& AddWidget(Scene& scene, const char* name, GameObject& parent, float cx,
                                 float cy, float w, float h);

    // The video offer panel ("AdView") centred `cy` reference pixels from the top, hidden and
    // not taking taps.
    static AdView& AddAdView(Scene& scene, GameObject& canvas, const BattleSceneTexts& texts,
                             float cy);

    static BattleSceneLayout Build(
        Scene& scene, const BattleSceneTexts& texts,
        const std::function<AbstractBattleController&(GameObject&)>& addController);
};

}  // namespace rr
