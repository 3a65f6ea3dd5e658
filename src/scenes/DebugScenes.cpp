#include "scenes/DebugScenes.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/AdView.hpp"
#include "battle/BattleController.hpp"
#include "battle/DebugBattleController.hpp"
#include "battle/Road.hpp"
#include "content/QuestAsset.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/AdExample.hpp"
#include "scenes/BattleSceneLayout.hpp"
#include "scenes/DebugSceneManager.hpp"

namespace rr {

namespace {

struct DebugBattleSetup {
    std::string quest;
    std::string player;
};

DebugBattleSetup ReadSetup(const std::string& sceneName) {
    const AssetCatalogue& assets = GameServices::Assets();
    const std::string path = "Scenes/" + sceneName;
    const std::string file = assets.FileName(path);
    const std::shared_ptr<const Json> json = assets.LoadJson(path);
    const JsonReader r(*json, file);
    return DebugBattleSetup{r.String("quest"), r.String("player")};
}

// The fight of a debug battle scene with `layout`'s controller; the road is drawn with the
// quest's picture, as an author would have set its tiles.
DebugSceneManager& AddManager(Scene& scene, const BattleSceneLayout& layout,
                              const std::string& sceneName) {
    const DebugBattleSetup setup = ReadSetup(sceneName);
    layout.road->SetSprites(QuestAsset::Read(setup.quest).Sprite());

    // The parameters on a dark card, readable over the sky as well as in the dark of a death.
    GameObject& card = BattleSceneLayout::AddWidget(scene, "DebugParameterCard", *layout.canvas,
                                                    130.0f, 440.0f, 220.0f, 250.0f);
    card.AddComponent<Image>().color = Color{0.06f, 0.07f, 0.14f, 0.6f};
    GameObject& text = BattleSceneLayout::AddWidget(scene, "DebugParameterText", *layout.canvas,
                                                    140.0f, 440.0f, 200.0f, 230.0f);
    Text& parameters = text.AddComponent<Text>();
    parameters.fontSize = 38.0f;
    parameters.alignment = TextAlign::MiddleLeft;
    parameters.color = Color{1.0f, 1.0f, 1.0f, 0.95f};

    // How the fight ended, for whoever plays the scene: the manager only logs it. Its card
    // shows once there is something to say.
    GameObject& outcome = BattleSceneLayout::AddWidget(scene, "DebugOutcome", *layout.canvas,
                                                       540.0f, 330.0f, 520.0f, 120.0f);
    outcome.AddComponent<Image>().color = Color{0.06f, 0.07f, 0.14f, 0.85f};
    GameObject& outcomeLabel = scene.CreateWidget("Label", &outcome);
    outcomeLabel.transform().rectTransform()->StretchToParent();
    Text& outcomeText = outcomeLabel.AddComponent<Text>();
    outcomeText.fontSize = 64.0f;
    outcomeText.color = Color{1.0f, 0.8f, 0.46f, 1.0f};
    outcome.SetActive(false);

    DebugSceneManager& manager =
        scene.CreateObject("DebugSceneManager").AddComponent<DebugSceneManager>();
    manager.battleController = layout.controller;
    manager.quest = setup.quest;
    manager.player = setup.player;
    manager.debugParameterText = &parameters;
    manager.log = [card = &outcome, shown = &outcomeText](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        shown->text = "<b>" + std::string(line) + "</b>";
        card->SetActive(true);
    };
    return manager;
}

}  // namespace

void DebugScenes::Register(Engine& engine) {
    engine.RegisterScene("debug_battle", &DebugScenes::BuildDebugBattle);
    engine.RegisterScene("debug_battle_ad", &DebugScenes::BuildDebugBattleAd);
    engine.RegisterScene("ad_example", &DebugScenes::BuildAdExample);
}

void DebugScenes::BuildDebugBattle(Scene& scene) {
    const BattleSceneTexts texts = BattleSceneTexts::Read("debug_battle");
    const BattleSceneLayout layout =
        BattleSceneLayout::Build(scene, texts, [](GameObject& o) -> AbstractBattleController& {
            return o.AddComponent<DebugBattleController>();
        });
    AddManager(scene, layout, "debug_battle");
}

void DebugScenes::BuildDebugBattleAd(Scene& scene) {
    const BattleSceneTexts texts = BattleSceneTexts::Read("debug_battle_ad");
    BattleController* controller = nullptr;
    const BattleSceneLayout layout = BattleSceneLayout::Build(
        scene, texts, [&controller](GameObject& o) -> AbstractBattleController& {
            controller = &o.AddComponent<BattleController>();
            return *controller;
        });
    controller->adView = layout.adView;
    controller->messageText = layout.messageText;
    controller->skipButton = layout.skipButton;
    controller->adRecoveryMessage = texts.adRecoveryMessage;
    AddManager(scene, layout, "debug_battle_ad");
}

void DebugScenes::BuildAdExample(Scene& scene) {
    const BattleSceneTexts texts = BattleSceneTexts::Read("ad_example");
    GameObject& canvas = scene.CreateWidget("Canvas");
    canvas.AddComponent<Canvas>();
    Image& back = canvas.AddComponent<Image>();
    back.color = Color{0.15f, 0.44f, 0.47f, 1.0f};

    GameObject& title =
        BattleSceneLayout::AddWidget(scene, "Title", canvas, 540.0f, 200.0f, 1000.0f, 160.0f);
    Text& titleText = title.AddComponent<Text>();
    titleText.fontSize = 72.0f;
    titleText.text = "<b>" + texts.title + "</b>";

    GameObject& logObject =
        BattleSceneLayout::AddWidget(scene, "Log", canvas, 540.0f, 740.0f, 1000.0f, 760.0f);
    Text& logText = logObject.AddComponent<Text>();
    logText.fontSize = 44.0f;
    logText.alignment = TextAlign::UpperLeft;

    AdExample& example = scene.CreateObject("AdExample").AddComponent<AdExample>();
    example.adView = &BattleSceneLayout::AddAdView(scene, canvas, texts, 1510.0f);
    Text* shown = &logText;
    // The last lines only, so that a long wait for the video ("Break" every second) stays on
    // the screen.
    auto lines = std::make_shared<std::vector<std::string>>();
    example.log = [shown, lines](std::string_view line) {
        lines->emplace_back(line);
        if (lines->size() > 10)
            lines->erase(lines->begin());
        shown->text.clear();
        for (const std::string& l : *lines)
            shown->text += l + "\n";
    };
}

}  // namespace rr
