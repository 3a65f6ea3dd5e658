/*
 * Builds a complete battle screen in code, from the camera and road to the panels, buttons and
 * figures. BattleSceneTexts::Read takes captions, colours and enemy sizes from the scene's JSON.
 * Build then creates the world, the interface and the combatants in that order, because later
 * parts are given pointers to earlier ones. The battle controller is added last and receives the
 * finished parts through its fields. Widgets are placed in reference pixels with y down, world
 * objects in units with y up.
 */
#include "scenes/BattleSceneLayout.hpp"

#include <string>

#include "audio/SoundObjects.hpp"
#include "battle/AbstractBattleController.hpp"
#include "battle/AdView.hpp"
#include "battle/BattleBackdrop.hpp"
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
#include "platform/animation/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

#include <nlohmann/json.hpp>

namespace rr {

namespace {

// World placement of the battle. The panels leave the screen free between 280 and 1157
// reference pixels from the top; the camera is shifted so that the rig's point shows in the
// middle of that band, and every framing of CameraSize keeps hero and enemy inside it.
constexpr float BattleViewShare = 0.252f;
// Hero, enemy and start position lie on one line with the road's slope of 1 in 2: from the hero
// the enemy is 1.1 right and 0.55 up, InitialPosition 2.0 left and 1.0 down. Moving one of them
// alone changes its height above the road.
constexpr Vec3 HeroPosition{-0.5f, 0.1f, 0.0f};
constexpr float HeroSize = 0.75f;
constexpr Vec3 EnemyPosition{0.6f, 0.65f, 0.0f};
constexpr Vec3 AttackTargetPosition{-0.05f, 0.35f, 0.0f};
constexpr Vec3 InitialPosition{-2.5f, -0.9f, 0.0f};
// The tiles' centres lie on the line through the hero's feet, a little below, so that the
// grass edge of the road is what the figures stand on.
constexpr Vec3 RoadOrigin{-6.3f, -3.325f, 0.0f};
// Has to equal TilesPerBlock times the tile step used in Build, 10 * (0.5, 0.25) = (5.0, 2.5);
// otherwise neighbouring blocks would leave a gap or overlap unevenly.
constexpr Vec3 BlockStep{5.0f, 2.5f, 0.0f};
constexpr int TilesPerBlock = 10;
constexpr int BlockCount = 3;

// The scenery far behind, laid out for the camera of Size1 (2.5 units of half height) in
// units from the camera's centre; it is scaled with the camera. The horizon lies about a third
// down the screen, just under where the road leaves the view on the right.
constexpr float BackdropReference = 2.5f;
constexpr float BackdropWidth = 4.0f;
constexpr float HorizonY = 0.95f;
// Below every road tile, however often the road has moved its blocks back.
constexpr int BackdropOrder = -1000000;

// Sorting orders from back to front. The shadow's lies above the cover's, so the shadow can still
// be seen when the cover has turned the fight black.
constexpr int RoadOrder = -10;
constexpr int EnemyOrder = 5;
constexpr int HeroOrder = 10;
constexpr int CoverOrder = 100;
constexpr int ShadowOrder = 110;

constexpr int DamageLabels = 3;

const char* const PanelPicture = "Sprites/UI/Panel";
const char* const ButtonPicture = "Sprites/UI/Button#0";
const char* const QuietButtonPicture = "Sprites/UI/Button#2";

// The dialogue zone at the bottom, where the hero's panel and the attack button are: the
// messages of a death and the video offer show there, below the fallen hero, within reach of
// a thumb. Both cover the dimmed attack button.
constexpr float DialogueY = 1510.0f;
// Centred on DialogueY, a window reaches from 1180 to 1840 pixels down, which takes in the attack
// button's 1430 to 1830. Its width also exceeds the button's 980. Changing either size or the
// button's place can uncover part of the button.
constexpr float DialogueWidth = 1010.0f;
constexpr float DialogueHeight = 660.0f;
constexpr Color TextColor{1.0f, 0.96f, 0.88f, 1.0f};

// For objects made with CreateWidget: the rect transform is dereferenced without a check.
RectTransform& Rect(GameObject& o) {
    return *o.transform().rectTransform();
}

// Places a widget by its centre, measured in reference pixels from the parent's top-left
// corner, y down, as a layout is drawn.
GameObject& Widget(Scene& scene, const char* name, GameObject& parent, float cx, float cy, float w,
                   float h) {
    GameObject& o = scene.CreateWidget(name, &parent);
    RectTransform& r = Rect(o);
    // Both anchors sit in the parent's top-left corner, where y counts upwards, hence the negated
    // cy: a centre 150 down becomes -150. As the anchors coincide, sizeDelta is the size itself.
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {cx, -cy};
    r.sizeDelta = {w, h};
    return o;
}

// Leaves the text unset; the caller assigns it through the returned reference or hands the label
// to a view.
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
    // The slider and its fill both stretch to the bar, so the size is given once, by the bar's own
    // widget.
    GameObject& s = scene.CreateWidget(name, &bar);
    Rect(s).StretchToParent();
    Slider& slider = s.AddComponent<Slider>();
    GameObject& fill = scene.CreateWidget("Fill", &s);
    Rect(fill).StretchToParent();
    Image& image = Fill(fill, color);
    image.raycastTarget = false;
    slider.fillRect = &Rect(fill);
    // Handed out on request, so that Bar can pass the image on to an HpColoredIndicator.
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
    // Created before the front slider so that it lies beneath it. Without `trailing` the
    // indicator's backgroundSlider keeps its default.
    if (trailing) {
        indicator.backgroundSlider =
            &BarSlider(scene, "Back", bar, Color{1.0f, 0.95f, 0.85f, 0.9f});
    }
    Image* fill = nullptr;
    indicator.frontSlider = &BarSlider(scene, "Front", bar, front, &fill);
    // The component sits on the front slider's object and is given the image that BarSlider has
    // just stored in `fill`, so this must follow that call.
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
    // The group starts at alpha 0, so the panel is invisible until its alpha is raised. The Image
    // added here is what Build later fetches with GetComponent as the view's background.
    GameObject& panel = Widget(scene, name, canvas, 540.0f, cy, 1010.0f, h);
    WidgetGroup& group = panel.AddComponent<WidgetGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    Fill(panel, texts.panel, PanelPicture).raycastTarget = false;
    return panel;
}

Button& BigButton(Scene& scene, const char* name, GameObject& parent, float cx, float cy, float w,
                  float h, const std::string& caption, float fontSize,
                  const char* picture = ButtonPicture,
                  Color captionColor = Color{0.1f, 0.11f, 0.17f, 1.0f}) {
    GameObject& o = Widget(scene, name, parent, cx, cy, w, h);
    Fill(o, Color{}, picture);
    Button& button = o.AddComponent<Button>();
    GameObject& label = scene.CreateWidget("Label", &o);
    Rect(label).StretchToParent();
    Label(label, fontSize, TextAlign::MiddleCenter, captionColor).text = "<b>" + caption + "</b>";
    return button;
}

// A framed window of the dialogue zone: an opaque back, so that nothing of the fight shows
// through, under the panel picture. The back takes the taps on the window.
GameObject& DialogueWindow(Scene& scene, const char* name, GameObject& canvas, float cy) {
    // The back is 24 pixels smaller each way, which leaves 12 on each side for the frame's edge.
    // The frame is created second so that its picture lies over the back, and it lets taps through
    // to it.
    GameObject& o = Widget(scene, name, canvas, 540.0f, cy, DialogueWidth, DialogueHeight);
    GameObject& back = Widget(scene, "Back", o, DialogueWidth * 0.5f, DialogueHeight * 0.5f,
                              DialogueWidth - 24.0f, DialogueHeight - 24.0f);
    Fill(back, Color{0.06f, 0.07f, 0.14f, 1.0f});
    GameObject& frame = scene.CreateWidget("Frame", &o);
    Rect(frame).StretchToParent();
    Fill(frame, Color{}, PanelPicture).raycastTarget = false;
    return o;
}

DamageView& Damage(Scene& scene, const char* name, GameObject& owner, GameObject& canvas,
                   float height) {
    // The view is a world object below its owner and so moves along with it, whereas its labels
    // are widgets of the canvas. They start in the canvas's corner, as the 0, 0 centre is just a
    // placeholder.
    GameObject& o = scene.CreateObject(name, &owner);
    o.transform().SetLocalPosition(Vec3{0.0f, height, 0.0f});
    DamageView& view = o.AddComponent<DamageView>();
    auto label = [&](const std::string& labelName) -> Text& {
        GameObject& l = Widget(scene, labelName.c_str(), canvas, 0.0f, 0.0f, 420.0f, 160.0f);
        Text& text = Label(l, 104.0f, TextAlign::MiddleCenter);
        text.wrap = false;
        return text;
    };
    // The outlines first, so that the numbers draw over them.
    for (int i = 0; i < DamageLabels; ++i) {
        // Outlines are stored label by label: those of label i start at index i *
        // OutlinesPerLabel, and the number itself is textList[i]. Code that pairs the two lists
        // depends on this order.
        for (int k = 0; k < DamageView::OutlinesPerLabel; ++k)
            view.outlineList.push_back(
                &label(name + std::to_string(i) + "Outline" + std::to_string(k)));
    }
    for (int i = 0; i < DamageLabels; ++i)
        view.textList.push_back(&label(name + std::to_string(i)));
    return view;
}

SpriteRenderer& BackdropSprite(Scene& scene, const char* name, GameObject& parent, Vec3 at,
                               Vec2 size, const char* picture, int order) {
    // `order` counts within the scenery and is added to BackdropOrder, so the hills with 3 end up
    // at -999997, far below the road's tiles.
    GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(at);
    SpriteRenderer& s = o.AddComponent<SpriteRenderer>();
    s.size = size;
    s.SetPicture(picture);
    s.sortingOrder = BackdropOrder + order;
    return s;
}

// Sky, clouds, mountains, hills and the field under the camera, in front of the camera's
// background colour, the ground.
void AddBackdrop(Scene& scene, GameObject& cameraObject, Camera& camera) {
    GameObject& backdrop = scene.CreateObject("Backdrop", &cameraObject);
    BattleBackdrop& b = backdrop.AddComponent<BattleBackdrop>();
    b.camera = &camera;
    b.referenceSize = BackdropReference;
    // Sky and field meet at the horizon and reach 0.2 beyond the reference half height. The sky
    // covers 0.95 to 2.7, so its centre is 1.825 and its height 1.75; the field covers -2.7 to
    // 0.95, with centre -0.875 and height 3.65.
    const float top = BackdropReference + 0.2f;
    BackdropSprite(scene, "Sky", backdrop, Vec3{0.0f, (top + HorizonY) * 0.5f, 0.0f},
                   Vec2{BackdropWidth, top - HorizonY}, "Sprites/Backdrop/Sky", 0);
    const float bottom = -BackdropReference - 0.2f;
    BackdropSprite(scene, "Field", backdrop, Vec3{0.0f, (HorizonY + bottom) * 0.5f, 0.0f},
                   Vec2{BackdropWidth, HorizonY - bottom}, "Sprites/Backdrop/Field", 0);
    // Order 1 puts the clouds over the sky but behind the mountains.
    BackdropSprite(scene, "CloudA", backdrop, Vec3{-0.15f, 1.6f, 0.0f}, Vec2{0.75f, 0.25f},
                   "Sprites/Backdrop/Cloud", 1);
    BackdropSprite(scene, "CloudB", backdrop, Vec3{1.05f, 1.75f, 0.0f}, Vec2{0.6f, 0.2f},
                   "Sprites/Backdrop/Cloud", 1);
    // The pictures have square pixels of 1/32 unit, as the road's.
    BackdropSprite(scene, "Mountains", backdrop, Vec3{0.0f, HorizonY + 0.3125f, 0.0f},
                   Vec2{BackdropWidth, 0.625f}, "Sprites/Backdrop/Mountains", 2);
    // Spans 0.8 to 1.175 while the mountains start at 0.95, so the hills hide both the foot of the
    // mountains and the seam between sky and field.
    BackdropSprite(scene, "Hills", backdrop, Vec3{0.0f, HorizonY - 0.15f + 0.1875f, 0.0f},
                   Vec2{BackdropWidth, 0.375f}, "Sprites/Backdrop/Hills", 3);
}

// A missing entry gives the fallback. With three numbers the colour is opaque: [0.2, 0.3, 0.4]
// reads as alpha 1.
Color ReadColor(const JsonReader& r, std::string_view name, Color fallback) {
    if (!r.Has(name))
        return fallback;
    const std::vector<JsonReader> c = r.Array(name);
    // The elements are indexed without a check below, so the length has to be tested first.
    if (c.size() != 3 && c.size() != 4)
        r.Fail(name, "expected [r, g, b] or [r, g, b, a]");
    return Color{c[0].AsFloat(), c[1].AsFloat(), c[2].AsFloat(),
                 c.size() == 4 ? c[3].AsFloat() : 1.0f};
}

// Keeps the order of the file; a missing list gives an empty vector.
std::vector<std::string> ReadStrings(const JsonReader& r, std::string_view name) {
    std::vector<std::string> out;
    for (const JsonReader& e : r.ArrayOrEmpty(name))
        out.push_back(e.AsString());
    return out;
}

}  // namespace

// Lets other code add widgets by the same rule as the built-in ones: the centre in pixels from the
// parent's top-left corner, y down.
GameObject& BattleSceneLayout::AddWidget(Scene& scene, const char* name, GameObject& parent,
                                         float cx, float cy, float w, float h) {
    return Widget(scene, name, parent, cx, cy, w, h);
}

// Also usable without the rest of the layout, as it needs just a canvas, the texts and a height
// for the window's centre.
AdView& BattleSceneLayout::AddAdView(Scene& scene, GameObject& canvas,
                                     const BattleSceneTexts& texts, float cy) {
    GameObject& ad = DialogueWindow(scene, "AdView", canvas, cy);
    // The window lies over the attack button, so while hidden it must also let taps through. With
    // blocksRaycasts left on, the invisible offer would swallow them.
    WidgetGroup& adGroup = ad.AddComponent<WidgetGroup>();
    adGroup.alpha = 0.0f;
    adGroup.interactable = false;
    adGroup.blocksRaycasts = false;
    Label(Widget(scene, "Offer", ad, DialogueWidth * 0.5f, 210.0f, 900.0f, 280.0f), 72.0f,
          TextAlign::MiddleCenter, TextColor)
        .text = "<b>" + texts.offer + "</b>";
    AdView& adView = ad.AddComponent<AdView>();
    // In the 1010 wide window the yes button spans 60 to 480 and the no button 530 to 950, which
    // leaves equal margins of 60 and a gap of 50.
    adView.yesButton =
        &BigButton(scene, "YesButton", ad, 270.0f, 490.0f, 420.0f, 180.0f, texts.yes, 76.0f);
    adView.noButton = &BigButton(scene, "NoButton", ad, 740.0f, 490.0f, 420.0f, 180.0f, texts.no,
                                 76.0f, QuietButtonPicture, TextColor);
    return adView;
}

// Each field is read with its own current value as the fallback, so the defaults are those the
// struct is initialised with, and a scene file needs to name just what differs.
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
        // Kept as a list of pairs, which the pictureSize function set in Build searches from the
        // front.
        for (const auto& [picture, value] : sizes->Value().items()) {
            t.enemySizes.emplace_back(picture, sizes->Float(picture));
        }
    }
    t.enemySize = r.Has("enemySize") ? r.Float("enemySize") : t.enemySize;
    t.ground = ReadColor(r, "ground", t.ground);
    t.panel = ReadColor(r, "panel", t.panel);
    return t;
}

// `addController` has to add a controller to the object it is given and return it. `texts` is
// needed for the duration of the call alone, since what outlasts it is copied.
BattleSceneLayout BattleSceneLayout::Build(
    Scene& scene, const BattleSceneTexts& texts,
    const std::function<AbstractBattleController&(GameObject&)>& addController) {
    // Collects pointers to what is created below; the objects themselves belong to the scene.
    BattleSceneLayout out;

    // --- the world ---
    GameObject& rig = scene.CreateObject("CameraRig");
    // BattleCamera sits on the rig and BattleViewOffset on the camera beneath it, so the shift
    // that centres the fight between the panels is added to wherever the rig stands.
    out.camera = &rig.AddComponent<BattleCamera>();
    GameObject& cameraObject = scene.CreateObject("Main Camera", &rig);
    Camera& camera = cameraObject.AddComponent<Camera>();
    // The same as BackdropReference, so the scenery starts at the scale it was laid out for.
    camera.orthographicSize = 2.5f;
    camera.backgroundColor = texts.ground;
    cameraObject.AddComponent<BattleViewOffset>().shareOfHalfHeight = BattleViewShare;

    AddBackdrop(scene, cameraObject, camera);

    GameObject& roadObject = scene.CreateObject("Road");
    roadObject.transform().SetPosition(RoadOrigin);
    Road& road = roadObject.AddComponent<Road>();
    // One block step backwards, down the slope: (-5.0, -2.5). It has to stay in line with the
    // placement of the blocks below.
    road.moveVector = Vec3{-BlockStep.x, -BlockStep.y, 0.0f};
    // The blocks start at (0, 0), (5.0, 2.5) and (10.0, 5.0) from the road's origin. The last tile
    // of the first block is at (4.5, 2.25), so the next block carries on at the usual tile
    // distance.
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
            // Tiles are 2.0 wide but only 0.5 apart, so each overlaps its neighbours and the
            // sorting order decides which one shows.
            s.size = {2.0f, 0.5f};
            // Falls by one per tile along the whole road, so a tile lies under the one to its
            // lower left. The first block has -10 to -19 and the second goes on at -20, which
            // keeps the rule across the joint.
            s.sortingOrder = RoadOrder - x - TilesPerBlock * i;
        }
    }
    out.road = &road;

    // Hangs on the camera so that it follows every move, and at 60 units square it far exceeds the
    // view, 5 units high at the start. With alpha 0 it is invisible until it is faded in.
    GameObject& cover = scene.CreateObject("BlackIntermediateCover", &cameraObject);
    SpriteRenderer& coverSprite = cover.AddComponent<SpriteRenderer>();
    coverSprite.size = {60.0f, 60.0f};
    coverSprite.color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    coverSprite.sortingOrder = CoverOrder;

    // Bare markers: the controller and the hero are given their transforms as places to refer to.
    GameObject& initial = scene.CreateObject("InitialPosition");
    initial.transform().SetPosition(InitialPosition);
    GameObject& attackTarget = scene.CreateObject("AttackTarget");
    attackTarget.transform().SetPosition(AttackTargetPosition);

    // --- the interface ---
    GameObject& canvas = scene.CreateWidget("Canvas");
    // Widgets created later are drawn over earlier ones, so the order below matters: the message
    // window comes after the attack button, the message text after its window, and the offer after
    // both.
    canvas.AddComponent<Canvas>();
    out.canvas = &canvas;

    // Ends at 275 pixels from the top, and the hero's panel starts at 1157. Between them lies the
    // band from which BattleViewShare is derived, so moving a panel calls for a new share.
    GameObject& enemyPanel = StatusPanel(scene, "EnemyStatus", canvas, 150.0f, 250.0f, texts);
    EnemyStatusView& enemyStatus = enemyPanel.AddComponent<EnemyStatusView>();
    enemyStatus.background = enemyPanel.GetComponent<Image>();
    enemyStatus.nameLevelText =
        &Label(Widget(scene, "NameLevel", enemyPanel, 345.0f, 66.0f, 620.0f, 80.0f), 60.0f,
               TextAlign::MiddleLeft, TextColor);
    enemyStatus.hpText = &Label(Widget(scene, "Hp", enemyPanel, 770.0f, 66.0f, 400.0f, 80.0f),
                                54.0f, TextAlign::MiddleRight, TextColor);
    enemyStatus.hpIndicator = &Bar(scene, "HpBar", enemyPanel, 505.0f, 138.0f, 930.0f, 44.0f,
                                   Color{0.0f, 1.0f, 0.0f, 1.0f}, true, true);
    // The timer has neither a trailing slider nor an HpColoredIndicator, so it keeps its orange.
    enemyStatus.movingIndicator = &Bar(scene, "TimerBar", enemyPanel, 505.0f, 200.0f, 930.0f, 26.0f,
                                       Color{1.0f, 0.55f, 0.15f, 1.0f}, false, false);

    GameObject& heroPanel = StatusPanel(scene, "PlayerStatus", canvas, 1262.0f, 210.0f, texts);
    PlayerStatusView& heroStatus = heroPanel.AddComponent<PlayerStatusView>();
    heroStatus.background = heroPanel.GetComponent<Image>();
    heroStatus.nameLevelText =
        &Label(Widget(scene, "NameLevel", heroPanel, 345.0f, 66.0f, 620.0f, 80.0f), 60.0f,
               TextAlign::MiddleLeft, TextColor);
    heroStatus.hpText = &Label(Widget(scene, "Hp", heroPanel, 770.0f, 66.0f, 400.0f, 80.0f), 54.0f,
                               TextAlign::MiddleRight, TextColor);
    // Trailing and coloured like the enemy's bar, so both sides show a loss of health in the same
    // way.
    heroStatus.hpIndicator = &Bar(scene, "HpBar", heroPanel, 505.0f, 148.0f, 930.0f, 48.0f,
                                  Color{0.0f, 1.0f, 0.0f, 1.0f}, true, true);

    out.attackButton = &BigButton(scene, "AttackButton", canvas, 540.0f, 1630.0f, 980.0f, 400.0f,
                                  texts.attack, 132.0f);
    // The button takes no taps until something enables it, so an early tap cannot start an attack
    // while the battle is still being set up.
    out.attackButton->interactable = false;
    {
        GameObject& o = out.attackButton->gameObject();
        ButtonDimmer& dimmer = o.AddComponent<ButtonDimmer>();
        dimmer.button = out.attackButton;
        dimmer.image = o.GetComponent<Image>();
        // Relies on BigButton creating the caption as the button's first child; a child added
        // ahead of it would leave the dimmer with the wrong object.
        dimmer.caption = o.transform().GetChild(0).gameObject().GetComponent<Text>();
    }

    // The skip button is the whole message window, so that a tap anywhere on it hurries the
    // messages; its caption sits in the corner like a button.
    GameObject& window = DialogueWindow(scene, "SkipButton", canvas, DialogueY);
    out.skipButton = &window.AddComponent<Button>();
    // Centred at (800, 555) in the window, which leaves 40 pixels to the right and bottom edges.
    // The badge ignores taps, so they reach the window's back behind it.
    GameObject& badge = Widget(scene, "Badge", window, DialogueWidth - 210.0f,
                               DialogueHeight - 105.0f, 340.0f, 130.0f);
    Fill(badge, Color{}, ButtonPicture).raycastTarget = false;
    GameObject& caption = scene.CreateWidget("Label", &badge);
    Rect(caption).StretchToParent();
    Label(caption, 58.0f, TextAlign::MiddleCenter, Color{0.1f, 0.11f, 0.17f, 1.0f}).text =
        "<b>" + texts.skip + " ▶</b>";
    // An active window would cover the attack button and take its taps, so it starts switched off,
    // together with its badge.
    out.skipButton->gameObject().SetActive(false);

    // Drawn over the window; empty outside the messages.
    GameObject& message =
        Widget(scene, "MessageText", canvas, 540.0f, DialogueY - 90.0f, 950.0f, 400.0f);
    // The label belongs to the canvas and not to the window, so switching the window off does not
    // hide it. It ends at 1620, 50 pixels above the badge.
    out.messageText = &Label(message, 58.0f, TextAlign::MiddleCenter, TextColor);

    out.adView = &AddAdView(scene, canvas, texts, DialogueY);

    // --- the combatants ---
    GameObject& enemyObject = scene.CreateObject("Enemy");
    enemyObject.transform().SetPosition(EnemyPosition);
    GameObject& enemySprite = scene.CreateObject("EnemySprite", &enemyObject);
    SpriteRenderer& es = enemySprite.AddComponent<SpriteRenderer>();
    // A starting size; pictureSize below gives the one that belongs to a particular picture.
    es.size = {texts.enemySize, texts.enemySize};
    es.sortingOrder = EnemyOrder;
    EnemyBehaviour& enemy = enemyObject.AddComponent<EnemyBehaviour>();
    enemy.statusView = &enemyStatus;
    // Captures copies, so the function stays usable after `texts` is gone. The first entry with
    // the picture's name wins, and a picture that is not listed gets the general enemySize.
    enemy.pictureSize = [sizes = texts.enemySizes,
                         fallback = texts.enemySize](const std::string& picture) {
        for (const auto& [name, size] : sizes) {
            if (name == picture)
                return size;
        }
        return fallback;
    };
    // The view sits 0.2 below the enemy's centre, the hero's 0.1 above his own. In world units
    // that is 0.45 and 0.2.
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
    // A second picture of the hero, exactly over the first but sorted above the cover. Alpha 0
    // hides it until it is faded in, which lets the hero appear on the black screen.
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
    // The controller's fields are still unset while `addController` runs and are filled right
    // after it returns, so the callback must not use them.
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
