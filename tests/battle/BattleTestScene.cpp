#include "BattleTestScene.hpp"

#include "battle/BattleController.hpp"
#include "battle/DebugBattleController.hpp"
#include "battle/Opening0BattleController.hpp"
#include "battle/Opening1BattleController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr::test {

PlayerData TestHero(std::int32_t maxHp, std::int32_t attack) {
    const BattleParameter p(maxHp, attack, 1000, 0, 1000);
    return PlayerData(1, "テスト", LevelData::FromLevel(3), p, p, "Sprites/Hero#0",
                      "Animations/Hero");
}

std::shared_ptr<const AbstractQuest> TestQuest(const std::vector<EnemySpec>& enemies) {
    std::vector<EnemyData> list;
    for (const EnemySpec& e : enemies) {
        list.emplace_back(
            2, e.duration, BattleParameter(e.maxHp, e.attack, 0, 0, 0),
            EnemyLook("Sprites/Enemies/Slime", "スライム", e.cameraSize, Vec3{0.0f, 0.1f, 0.0f}));
    }
    return std::make_shared<const OpeningQuest>("Sprites/Roads/Grassland", 0, 0, std::move(list));
}

BattleTestScene::BattleTestScene()
    : assets(RR_ASSETS_DIR),
      random(12345),
      services({.preferences = &preferences,
                .assets = &assets,
                .random = &random,
                .rewardedVideo = &video}) {}

BattleTestScene::~BattleTestScene() = default;

void BattleTestScene::Build(Variant variant, std::vector<std::string> messages) {
    game.Start("battle_test", [this, variant, messages](Scene& scene) {
        BattleSceneTexts texts;
        texts.offer = "動画を見て\n復活しますか？";
        layout =
            BattleSceneLayout::Build(scene, texts, [&](GameObject& o) -> AbstractBattleController& {
                switch (variant) {
                    case Variant::Main: {
                        auto& c = o.AddComponent<BattleController>();
                        c.adRecoveryMessage = messages;
                        return c;
                    }
                    case Variant::Opening0: {
                        auto& c = o.AddComponent<Opening0BattleController>();
                        c.recoveryMessage = messages;
                        return c;
                    }
                    case Variant::Opening1:
                        return o.AddComponent<Opening1BattleController>();
                    case Variant::Debug:
                        break;
                }
                return o.AddComponent<DebugBattleController>();
            });
        if (auto* main = dynamic_cast<BattleController*>(layout.controller)) {
            main->adView = layout.adView;
            main->messageText = layout.messageText;
            main->skipButton = layout.skipButton;
        }
        if (auto* opening = dynamic_cast<Opening0BattleController*>(layout.controller)) {
            opening->messageText = layout.messageText;
        }
    });
}

void BattleTestScene::StartQuest(PlayerData hero, std::shared_ptr<const AbstractQuest> quest) {
    startTime = game.time();
    layout.controller->StartQuest(
        std::move(hero), std::move(quest), [this] { succeeded.push_back(Now()); },
        [this] { failed.push_back(Now()); });
}

}  // namespace rr::test
