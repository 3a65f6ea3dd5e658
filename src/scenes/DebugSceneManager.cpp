#include "scenes/DebugSceneManager.hpp"

#include <memory>
#include <string>

#include "battle/AbstractBattleController.hpp"
#include "battle/DebugBattleController.hpp"
#include "content/QuestAsset.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/DebugPlayerAsset.hpp"
#include "scenes/LogLine.hpp"

namespace rr {

bool DebugSceneManager::FightEnded() const {
    // Only the debug controller stops at a death; the others go on to a revival or a failure.
    return succeeded || failed ||
           (dynamic_cast<const DebugBattleController*>(battleController) &&
            battleController->IsDeadCharacter());
}

void DebugSceneManager::Start() {
    StartRoutine(Run());
}

void DebugSceneManager::Log(std::string_view line) const {
    LogLine(log, line);
}

Routine DebugSceneManager::Run() {
    const DebugPlayerAsset asset = DebugPlayerAsset::Read(player);
    PlayerData hero = asset.Data();
    const BattleParameter& p = hero.BattleParameter();
    debugParameterText->text =
        "HP:" + std::to_string(p.MaxHp()) + "\n攻撃:" + std::to_string(p.Attack()) +
        "\n防御:" + std::to_string(p.Defence()) + "\n魔法:" + std::to_string(p.MagicAttack()) +
        "\n魔防:" + std::to_string(p.MagicDefence()) + "\n";
    auto questData = std::make_shared<const Quest>(QuestAsset::Read(quest).Data());
    co_await battleController->StartQuestEnumerator(
        std::move(hero), std::move(questData),
        [this] {
            succeeded = true;
            Log("Succeed");
        },
        [this] {
            failed = true;
            Log("Failed");
        });
}

}  // namespace rr
