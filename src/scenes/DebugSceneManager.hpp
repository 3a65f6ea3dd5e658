#pragma once

// Drives the battle test scene: shows the test hero's parameters and fights the test quest with
// the scene's battle controller. Nothing is saved; the outcome is only logged.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"

namespace rr {

class AbstractBattleController;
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
    // Where "Succeed" and "Failed" go; standard error when unset.
    std::function<void(std::string_view)> log;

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
