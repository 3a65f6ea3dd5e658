#include "BattleTestScene.hpp"

#include "battle/BattleController.hpp"
#include "battle/DebugBattleController.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/Opening0BattleController.hpp"
#include "battle/Opening1BattleController.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "panels/YesNoView.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameComponents.hpp"

#include <nlohmann/json.hpp>

namespace rr::test {

PlayerData TestHero(std::int32_t maxHp, std::int32_t attack) {
    const BattleParameter p(maxHp, attack, 1000, 0, 1000);
    return PlayerData(1, "テスト", LevelData::FromLevel(3), p, p, "Sprites/Hero#0",
                      "Animations/Hero");
}

// Enemies keep the order of `enemies`, and an empty vector gives a quest without enemies. The
// leading 2 is the level that the status panel shows as "Lv.2", and the offset of 0.1 is the
// sprite's resting height.
std::shared_ptr<const AbstractQuest> TestQuest(const std::vector<EnemySpec>& enemies) {
    std::vector<EnemyData> list;
    for (const EnemySpec& e : enemies) {
        list.emplace_back(
            2, e.duration, BattleParameter(e.maxHp, e.attack, 0, 0, 0),
            EnemyLook("Sprites/Enemies/Slime", "スライム", e.cameraSize, Vec3{0.0f, 0.1f, 0.0f}));
    }
    return std::make_shared<const OpeningQuest>("Sprites/Roads/Grassland", 0, 0, std::move(list));
}

BattleTestScene::BattleTestScene(Vec2 screen)
    : game(screen),
      files(RR_ASSETS_DIR),
      random(12345),
      services({.preferences = &preferences,
                .assets = &assets,
                .random = &random,
                .rewardedVideo = &video}) {
    RegisterGameComponents(game.engine());
}

BattleTestScene::~BattleTestScene() = default;

// `messages` reaches the controller only for Main and Opening0, under a different key in each;
// Opening1 and Debug ignore it.
void BattleTestScene::Build(Variant variant, std::vector<std::string> messages) {
    Json controller = Json::object();
    switch (variant) {
        case Variant::Main:
            controller["BattleController"]["adRecoveryMessage"] = messages;
            break;
        case Variant::Opening0:
            controller["Opening0BattleController"]["recoveryMessage"] = messages;
            break;
        case Variant::Opening1:
            controller["Opening1BattleController"] = Json::object();
            break;
        case Variant::Debug:
            controller["DebugBattleController"] = Json::object();
            break;
    }
    // The object gets the same name whichever component it carries, which lets the lookup below
    // find any variant through the abstract base class.
    controller["name"] = "BattleController";
    Json file;
    file["objects"] = Json::array();
    file["objects"].push_back(
        Json{{"include", "Prefabs/BattleStage"},
             {"overrides",
              {{"Canvas/AdView/Offer", {{"Text", {{"text", "動画を見て\n復活しますか？"}}}}}}}});
    file["objects"].push_back(controller);
    // The description must be in the overlay before the game starts, because the start callback
    // reads it back under this same path.
    assets.Put("Scenes/battle_test", file.dump());
    game.Start("battle_test", [this](Scene& scene) {
        SceneFile::Build(scene, "Scenes/battle_test");
        layout.controller = &scene.Get<AbstractBattleController>("BattleController");
        layout.player = &scene.Get<PlayerBehaviour>("Player");
        layout.enemy = &scene.Get<EnemyBehaviour>("Enemy");
        layout.attackButton = &scene.Get<Button>("Canvas/AttackButton");
        layout.messageText = &scene.Get<Text>("Canvas/MessageText");
        layout.skipButton = &scene.Get<Button>("Canvas/SkipButton");
        layout.adView = &scene.Get<YesNoView>("Canvas/AdView");
    });
}

void BattleTestScene::StartQuest(PlayerData hero, std::shared_ptr<const AbstractQuest> quest) {
    // Set before the controller is called, so that Now() inside either callback counts from this
    // quest. The result vectors are not cleared, so a second quest on the same scene appends to
    // them.
    startTime = game.time();
    layout.controller->StartQuest(
        std::move(hero), std::move(quest), [this] { succeeded.push_back(Now()); },
        [this] { failed.push_back(Now()); });
}

}  // namespace rr::test
