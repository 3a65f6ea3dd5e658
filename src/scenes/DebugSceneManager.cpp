/*
 * Fills a parameter label from a test hero and then runs one quest fight through the scene's
 * battle controller. Read wires the references and the log sink and must come before Start, which
 * launches Run as a routine. Run loads both assets, writes the label and hands hero and quest to
 * the controller; its two callbacks set the flags that FightEnded reads.
 */
#include "scenes/DebugSceneManager.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "battle/AbstractBattleController.hpp"
#include "battle/DebugBattleController.hpp"
#include "battle/Road.hpp"
#include "content/QuestAsset.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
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

void DebugSceneManager::Read(SceneFields& fields) {
    battleController = &fields.Ref<AbstractBattleController>("battleController");
    quest = fields.String("quest");
    player = fields.String("player");
    debugParameterText = &fields.Ref<Text>("parameterText");
    parameterFormat = fields.String("parameterFormat");
    GameObject* card = &fields.ObjectRef("outcome");
    Text* shown = &fields.Ref<Text>("outcomeText");
    card->SetActive(false);
    log = [card, shown](std::string_view line) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        shown->text = "<b>" + std::string(line) + "</b>";
        card->SetActive(true);
    };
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
    std::string shown = parameterFormat;
    const std::pair<const char*, std::int32_t> values[] = {
        {"{maxHp}", p.MaxHp()},
        {"{attack}", p.Attack()},
        {"{defence}", p.Defence()},
        {"{magicAttack}", p.MagicAttack()},
        {"{magicDefence}", p.MagicDefence()},
    };
    for (const auto& [key, value] : values) {
        // Each search starts again from the front, so a key used twice is replaced twice; it ends
        // because a number never contains a key. With 120 hit points, "HP {maxHp}" becomes "HP
        // 120".
        for (std::size_t at = shown.find(key); at != std::string::npos; at = shown.find(key))
            shown.replace(at, std::string_view(key).size(), std::to_string(value));
    }
    debugParameterText->text = shown;
    auto questData = std::make_shared<const Quest>(QuestAsset::Read(quest).Data());
    // The road is drawn with the quest's picture, as an author would have set its tiles.
    battleController->road->SetSprites(questData->Sprite());
    // hero and questData are given away here, so the label and the road above must take what they
    // need first.
    co_await battleController->StartQuestEnumerator(
        std::move(hero), std::move(questData),
        [this] {
            // The flag is set before logging, so FightEnded is already true when the log sink
            // runs.
            succeeded = true;
            Log("Succeed");
        },
        [this] {
            failed = true;
            Log("Failed");
        });
}

}  // namespace rr
