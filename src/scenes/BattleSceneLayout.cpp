#include "scenes/BattleSceneLayout.hpp"

#include <string>

#include "audio/SoundObjects.hpp"
#include "battle/AbstractBattleController.hpp"
#include "battle/AdView.hpp"
#include "battle/BattleCamera.hpp"
#include "battle/BattleViewOffset.hpp"
#include "battle/ButtonDimmer.hpp"
#include "battle/DamageView.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/HpColoredIndicator.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "battle/PlayerStatusView.hpp"
#include "battle/Road.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "platform/Animator.hpp"
#include "platform/Button.hpp"
#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"
#include "platform/Slider.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Text.hpp"
#include "platform/WidgetGroup.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"

#include <nlohmann/json.hpp>

namespace rr {

namespace {

// World placement of the battle. The panels leave the screen free between 280 and 1157
// reference pixels from the top; the camera is shifted so that the rig's point shows in the
// middle of that band, and every framing of CameraSize keeps hero and enemy inside it.
constexpr float BattleViewShare = 0.252f;
constexpr Vec3 HeroPosition{-0.5f, 0.1f, 0.0f};
constexpr float HeroSize = 0.75f;
constexpr Vec3 EnemyPosition{0.6f, 0.65f, 0.0f};
constexpr Vec3 AttackTargetPosition{-0.05f, 0.35f, 0.0f};
constexpr Vec3 InitialPosition{-2.5f, -0.9f, 0.0f};
// The tiles' centres lie on the line through the hero's feet, a little below, so that the
// grass edge of the road is what the figures stand on.
constexpr Vec3 RoadOrigin{-6.3f, -3.325f, 0.0f};
constexpr Vec3 BlockStep{5.0f, 2.5f, 0.0f};
constexpr int TilesPerBlock = 10;
constexpr int BlockCount = 3;

constexpr int RoadOrder = -10;
constexpr int EnemyOrder = 5;
constexpr int HeroOrder = 10;
constexpr int CoverOrder = 100;
constexpr int ShadowOrder = 110;

constexpr int DamageLabels = 3;

const char* const PanelPicture = "Sprites/UI/Panel";
const char* const ButtonPicture = "Sprites/UI/Button#0";

RectTransform& Rect(GameObject& o) {
    return *o.transform().rectTransform();
}

// Places a widget by its centre, measured in reference pixels from the parent's top-left
// corner, y down, as a layout is drawn.
GameObject& Widget(Scene& scene, const char* name, GameObject& parent, float cx, float cy, float w,
                   float h) {
    GameObject& o = scene.CreateWidget(name, &parent);
    RectTransform& r = Rect(o);
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {cx, -cy};
    r.sizeDelta = {w, h};
    return o;
}

Text& Label(GameObject& o, float fontSize, TextAlign align, Color color = Color{}) {
    Text& t = o.AddComponent<Text>();
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    return t;
}

Image& Fill(GameObject& o, Color color, const char* picture = nullptr) {
    Image& image = o.AddComponent<Image>();
    image.color = color;
    if (picture)
        image.SetPicture(picture);
    return image;
}

// A slider filling its parent, with a fill image of `color`.
Slider& BarSlider(Scene& scene, const char* name, GameObject& bar, Color color,
                  Image** fillImage = nullptr) {
    GameObject& s = scene.CreateWidget(name, &bar);
    Rect(s).StretchToParent();
    Slider& slider = s.AddComponent<Slider>();
    GameObject& fill = scene.CreateWidget("Fill", &s);
    Rect(fill).StretchToParent();
    Image& image = Fill(fill, color);
    image.raycastTarget = false;
    slider.fillRect = &Rect(fill);
    if (fillImage)
        *fillImage = &image;
    return slider;
}

// A bar of the status panels: a dark back, an optional pale trailing slider and the front.
AnimatingIndicator& Bar(Scene& scene, const char* name, GameObject& panel, float cx, float cy,
                        float w, float h, Color front, bool trailing, bool colored) {
    GameObject& bar = Widget(scene, name, panel, cx, cy, w, h);
    Image& back = Fill(bar, Color{0.05f, 0.05f, 0.08f, 1.0f});
    back.raycastTarget = false;
    AnimatingIndicator& indicator = bar.AddComponent<AnimatingIndicator>();
    indicator.background = &back;
    if (trailing) {
        indicator.backgroundSlider =
            &BarSlider(scene, "Back", bar, Color{1.0f, 0.95f, 0.85f, 0.9f});
    }
    Image* fill = nullptr;
    indicator.frontSlider = &BarSlider(scene, "Front", bar, front, &fill);
    if (colored) {
        HpColoredIndicator& c =
            indicator.frontSlider->gameObject().AddComponent<HpColoredIndicator>();
        c.slider = indicator.frontSlider;
        c.targetImage = fill;
    }
    return indicator;
}

// A panel that is only shown: it never takes taps.
GameObject& StatusPanel(Scene& scene, const char* name, GameObject& canvas, float cy, float h,
                        const BattleSceneTexts& texts) {
    GameObject& panel = Widget(scene, name, canvas, 540.0f, cy, 1010.0f, h);
    WidgetGroup& group = panel.AddComponent<WidgetGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    Fill(panel, texts.panel, PanelPicture).raycastTarget = false;
    return panel;
}

Button& BigButton(Scene& scene, const char* name, GameObject& parent, float cx, float cy, float w,
                  float h, const std::string& caption, float fontSize) {
    GameObject& o = Widget(scene, name, parent, cx, cy, w, h);
    Fill(o, Color{}, ButtonPicture);
    Button& button = o.AddComponent<Button>();
    GameObject& label = scene.CreateWidget("Label", &o);
    Rect(label).StretchToParent();
    Label(label, fontSize, TextAlign::MiddleCenter, Color{0.1f, 0.11f, 0.17f, 1.0f}).text =
        "<b>" + caption + "</b>";
    return button;
}

DamageView& Damage(Scene& scene, const char* name, GameObject& owner, GameObject& canvas,
                   float height) {
    GameObject& o = scene.CreateObject(name, &owner);
    o.transform().SetLocalPosition(Vec3{0.0f, height, 0.0f});
    DamageView& view = o.AddComponent<DamageView>();
    for (int i = 0; i < DamageLabels; ++i) {
        GameObject& l = Widget(scene, (std::string(name) + std::to_string(i)).c_str(), canvas, 0.0f,
                               0.0f, 420.0f, 160.0f);
        Text& label = Label(l, 96.0f, TextAlign::MiddleCenter);
        label.wrap = false;
        view.textList.push_back(&label);
    }
    return view;
}

Color ReadColor(const JsonReader& r, std::string_view name, Color fallback) {
    if (!r.Has(name))
        return fallback;
    const std::vector<JsonReader> c = r.Array(name);
    if (c.size() != 3 && c.size() != 4)
        r.Fail(name, "expected [r, g, b] or [r, g, b, a]");
    return Color{c[0].AsFloat(), c[1].AsFloat(), c[2].AsFloat(),
                 c.size() == 4 ? c[3].AsFloat() : 1.0f};
}

std::vector<std::string> ReadStrings(const JsonReader& r, std::string_view name) {
    std::vector<std::string> out;
    for (const JsonReader& e : r.ArrayOrEmpty(name))
        out.push_back(e.AsString());
    return out;
}

}  // namespace

GameObject& BattleSceneLayout::AddWidget(Scene& scene, const char* name, GameObject& parent,
                                         float cx, float cy, float w, float h) {
    return Widget(scene, name, parent, cx, cy, w, h);
}

AdView& BattleSceneLayout::AddAdView(Scene& scene, GameObject& canvas,
                                     const BattleSceneTexts& texts) {
    GameObject& ad = Widget(scene, "AdView", canvas, 540.0f, 700.0f, 940.0f, 560.0f);
    WidgetGroup& adGroup = ad.AddComponent<WidgetGroup>();
    adGroup.alpha = 0.0f;
    adGroup.interactable = false;
    adGroup.blocksRaycasts = false;
    Fill(ad, texts.panel, PanelPicture);
    Label(Widget(scene, "Offer", ad, 470.0f, 180.0f, 860.0f, 260.0f), 60.0f,
          TextAlign::MiddleCenter, Color{1.0f, 0.95f, 0.85f, 1.0f})
        .text = texts.offer;
    AdView& adView = ad.AddComponent<AdView>();
    adView.yesButton =
        &BigButton(scene, "YesButton", ad, 250.0f, 440.0f, 380.0f, 150.0f, texts.yes, 64.0f);
    adView.noButton =
        &BigButton(scene, "NoButton", ad, 690.0f, 440.0f, 380.0f, 150.0f, texts.no, 64.0f);
    return adView;
}

BattleSceneTexts BattleSceneTexts::Read(const std::string& sceneName) {
    const AssetCatalogue& assets = GameServices::Assets();
    const std::string path = "Scenes/" + sceneName;
    const std::string file = assets.FileName(path);
    const std::shared_ptr<const Json> json = assets.LoadJson(path);
    const JsonReader r(*json, file);
    BattleSceneTexts t;
    t.title = r.StringOr("title", t.title);
    t.attack = r.StringOr("attack", t.attack);
    t.skip = r.StringOr("skip", t.skip);
    t.offer = r.StringOr("offer", t.offer);
    t.yes = r.StringOr("yes", t.yes);
    t.no = r.StringOr("no", t.no);
    t.adRecoveryMessage = ReadStrings(r, "adRecoveryMessage");
    t.recoveryMessage = ReadStrings(r, "recoveryMessage");
    if (const auto sizes = r.OptionalObject("enemySizes")) {
        for (const auto& [picture, value] : sizes->Value().items()) {
            t.enemySizes.emplace_back(picture, sizes->Float(picture));
        }
    }
    t.enemySize = r.Has("enemySize") ? r.Float("enemySize") : t.enemySize;
    t.ground = ReadColor(r, "ground", t.ground);
    t.panel = ReadColor(r, "panel", t.panel);
    return t;
}

BattleSceneLayout BattleSceneLayout::Build(
    Scene& scene, const BattleSceneTexts& texts,
    const std::function<AbstractBattleController&(GameObject&)>& addController) {
    BattleSceneLayout out;

    // --- the world ---
    GameObject& rig = scene.CreateObject("CameraRig");
    out.camera = &rig.AddComponent<BattleCamera>();
    GameObject& cameraObject = scene.CreateObject("Main Camera", &rig);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 2.5f;
    camera.backgroundColor = texts.ground;
    cameraObject.AddComponent<BattleViewOffset>().shareOfHalfHeight = BattleViewShare;

    GameObject& roadObject = scene.CreateObject("Road");
    roadObject.transform().SetPosition(RoadOrigin);
    Road& road = roadObject.AddComponent<Road>();
    road.moveVector = Vec3{-BlockStep.x, -BlockStep.y, 0.0f};
    for (int i = 0; i < BlockCount; ++i) {
        GameObject& block = scene.CreateObject("Block00" + std::to_string(i), &roadObject);
        block.transform().SetLocalPosition(
            Vec3{BlockStep.x * static_cast<float>(i), BlockStep.y * static_cast<float>(i), 0.0f});
        road.roadBlockList.push_back(&block.transform());
        for (int x = 0; x < TilesPerBlock; ++x) {
            GameObject& tile = scene.CreateObject("Tile" + std::to_string(x), &block);
            tile.transform().SetLocalPosition(
                Vec3{0.5f * static_cast<float>(x), 0.25f * static_cast<float>(x), 0.0f});
            SpriteRenderer& s = tile.AddComponent<SpriteRenderer>();
            s.size = {2.0f, 0.5f};
            s.sortingOrder = RoadOrder - x - TilesPerBlock * i;
        }
    }
    out.road = &road;

    GameObject& cover = scene.CreateObject("BlackIntermediateCover", &cameraObject);
    SpriteRenderer& coverSprite = cover.AddComponent<SpriteRenderer>();
    coverSprite.size = {60.0f, 60.0f};
    coverSprite.color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    coverSprite.sortingOrder = CoverOrder;

    GameObject& initial = scene.CreateObject("InitialPosition");
    initial.transform().SetPosition(InitialPosition);
    GameObject& attackTarget = scene.CreateObject("AttackTarget");
    attackTarget.transform().SetPosition(AttackTargetPosition);

    // --- the interface ---
    GameObject& canvas = scene.CreateWidget("Canvas");
    canvas.AddComponent<Canvas>();
    out.canvas = &canvas;

    GameObject& enemyPanel = StatusPanel(scene, "EnemyStatus", canvas, 150.0f, 250.0f, texts);
    EnemyStatusView& enemyStatus = enemyPanel.AddComponent<EnemyStatusView>();
    enemyStatus.background = enemyPanel.GetComponent<Image>();
    enemyStatus.nameLevelText =
        &Label(Widget(scene, "NameLevel", enemyPanel, 330.0f, 62.0f, 600.0f, 80.0f), 58.0f,
               TextAlign::MiddleLeft);
    enemyStatus.hpText = &Label(Widget(scene, "Hp", enemyPanel, 780.0f, 62.0f, 400.0f, 80.0f),
                                52.0f, TextAlign::MiddleRight);
    enemyStatus.hpIndicator = &Bar(scene, "HpBar", enemyPanel, 505.0f, 138.0f, 930.0f, 44.0f,
                                   Color{0.0f, 1.0f, 0.0f, 1.0f}, true, true);
    enemyStatus.movingIndicator = &Bar(scene, "TimerBar", enemyPanel, 505.0f, 200.0f, 930.0f, 26.0f,
                                       Color{1.0f, 0.55f, 0.15f, 1.0f}, false, false);

    GameObject& heroPanel = StatusPanel(scene, "PlayerStatus", canvas, 1262.0f, 210.0f, texts);
    PlayerStatusView& heroStatus = heroPanel.AddComponent<PlayerStatusView>();
    heroStatus.background = heroPanel.GetComponent<Image>();
    heroStatus.nameLevelText =
        &Label(Widget(scene, "NameLevel", heroPanel, 330.0f, 62.0f, 600.0f, 80.0f), 58.0f,
               TextAlign::MiddleLeft);
    heroStatus.hpText = &Label(Widget(scene, "Hp", heroPanel, 780.0f, 62.0f, 400.0f, 80.0f), 52.0f,
                               TextAlign::MiddleRight);
    heroStatus.hpIndicator = &Bar(scene, "HpBar", heroPanel, 505.0f, 148.0f, 930.0f, 48.0f,
                                  Color{0.0f, 1.0f, 0.0f, 1.0f}, true, true);

    out.attackButton = &BigButton(scene, "AttackButton", canvas, 540.0f, 1630.0f, 980.0f, 400.0f,
                                  texts.attack, 132.0f);
    out.attackButton->interactable = false;
    {
        GameObject& o = out.attackButton->gameObject();
        ButtonDimmer& dimmer = o.AddComponent<ButtonDimmer>();
        dimmer.button = out.attackButton;
        dimmer.image = o.GetComponent<Image>();
        dimmer.caption = o.transform().GetChild(0).gameObject().GetComponent<Text>();
    }

    GameObject& message = Widget(scene, "MessageText", canvas, 540.0f, 930.0f, 980.0f, 300.0f);
    out.messageText = &Label(message, 56.0f, TextAlign::MiddleCenter);

    out.skipButton =
        &BigButton(scene, "SkipButton", canvas, 820.0f, 1140.0f, 360.0f, 120.0f, texts.skip, 52.0f);
    out.skipButton->gameObject().SetActive(false);

    out.adView = &AddAdView(scene, canvas, texts);

    // --- the combatants ---
    GameObject& enemyObject = scene.CreateObject("Enemy");
    enemyObject.transform().SetPosition(EnemyPosition);
    GameObject& enemySprite = scene.CreateObject("EnemySprite", &enemyObject);
    SpriteRenderer& es = enemySprite.AddComponent<SpriteRenderer>();
    es.size = {texts.enemySize, texts.enemySize};
    es.sortingOrder = EnemyOrder;
    EnemyBehaviour& enemy = enemyObject.AddComponent<EnemyBehaviour>();
    enemy.statusView = &enemyStatus;
    enemy.pictureSize = [sizes = texts.enemySizes,
                         fallback = texts.enemySize](const std::string& picture) {
        for (const auto& [name, size] : sizes) {
            if (name == picture)
                return size;
        }
        return fallback;
    };
    enemy.damageView = &Damage(scene, "EnemyDamage", enemyObject, canvas, -0.2f);
    out.enemy = &enemy;

    GameObject& heroObject = scene.CreateObject("Player");
    heroObject.transform().SetPosition(HeroPosition);
    SpriteRenderer& hs = heroObject.AddComponent<SpriteRenderer>();
    hs.size = {HeroSize, HeroSize};
    hs.sortingOrder = HeroOrder;
    hs.SetPicture("Sprites/Hero#0");
    heroObject.AddComponent<Animator>();
    GameObject& shadow = scene.CreateObject("Shadow", &heroObject);
    SpriteRenderer& ss = shadow.AddComponent<SpriteRenderer>();
    ss.size = hs.size;
    ss.sortingOrder = ShadowOrder;
    ss.SetPicture("Sprites/Hero#0");
    ss.color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    PlayerBehaviour& hero = heroObject.AddComponent<PlayerBehaviour>();
    hero.playerStatusView = &heroStatus;
    hero.attackTarget = &attackTarget.transform();
    hero.shadow = &ss;
    hero.damageView = &Damage(scene, "PlayerDamage", heroObject, canvas, 0.1f);
    out.player = &hero;

    SoundObjects::Add(scene);

    GameObject& controllerObject = scene.CreateObject("BattleController");
    AbstractBattleController& controller = addController(controllerObject);
    controller.playerBehaviour = &hero;
    controller.enemyBehaviour = &enemy;
    controller.blackIntermediateCover = &coverSprite;
    controller.road = &road;
    controller.attackButton = out.attackButton;
    controller.initialPosition = &initial.transform();
    out.controller = &controller;
    return out;
}

}  // namespace rr
