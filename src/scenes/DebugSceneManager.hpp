#pragma once

// Drives the battle test scene: shows the test hero's parameters and fights the test quest with
// the scene's battle controller. Nothing is saved; the outcome is only logged.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"

namespace rr {

class AbstractBattleController;
class GameObject;
class SceneFields;
class Text;

class DebugSceneManager : public Component {
public:
    // Set by the scene. In "debug_battle" the controller is a DebugBattleController; the
    // revival scene uses the main game's BattleController.
    AbstractBattleController* battleController = nullptr;
    // Asset paths of a QuestAsset and a DebugPlayerAsset.
    std::string quest;
    std::string player;
    Text* debugParameterText = nullptr;
    // The hero's parameters as shown: {maxHp}, {attack}, {defence}, {magicAttack} and
    // {magicDefence} stand for the numbers.
    std::string parameterFormat;
    // Where "Succeed" and "Failed" go; standard error when unset.
    std::function<void(std::string_view)> log;

    // The controller, the assets, the parameter label and its format, and the outcome card
    // ("outcome", hidden until there is something to say, with its label "outcomeText"; each
    // line also goes to standard error).
    void Read(SceneFields& fields);

    // The fight is over: a callback has run, or the hero lies dead under the debug controller,
    // which reports nothing.
    bool FightEnded() const;

    void Start() override;

private:
    Routine Run();
    void Log(std::string_view line) const;

    bool succeeded = false;
    bool failed = false;
};

}  // namespace rr
