#include "platform/scenefile/SceneFile.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLookupError.hpp"
#include "platform/scenefile/ComponentTypes.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

// A game component with authored values and a reference, as the game's own are.
class Greeter : public Component {
public:
    std::vector<std::string> lines;
    float hold = 0.0f;
    // Points at a Text owned by another object in the scene; null until Read has run.
    Text* label = nullptr;
    // Records what Awake saw, so that the test can tell afterwards whether the references were
    // already set.
    bool awokeWired = false;

    // Takes the component's members from its JSON entry. "hold" may be left out and is then 1,
    // while a "label" that cannot be resolved raises an error, so label is not null once this
    // returns. A reference path starts at the component's own object, "." being that object, or at
    // the top level if it begins with "/".
    void Read(SceneFields& f) {
        lines = f.Strings("lines");
        hold = f.FloatOr("hold", 1.0f);
        label = &f.Ref<Text>("label");
    }
    void Awake() override { awokeWired = label != nullptr; }
};

// A value written as "$name" is looked up in the group that fits the member. "panel" is therefore
// both a colour and a picture, and "$panel" means one or the other depending on where it stands.
const char* const kTheme = R"({
  "colors": {"text": "#FFF5E0", "panel": "#10203080"},
  "sizes": {"body": 58},
  "pictures": {"panel": "Sprites/UI/Panel"}
})";

// The Label takes its size and colour from the theme, which lets the tests see theme lookup and
// overrides working together inside a prefab.
const char* const kButtonPrefab = R"({
  "name": "BigButton",
  "rect": {"size": [420, 180]},
  "Image": {"picture": "$panel"},
  "Button": {},
  "children": [
    {"name": "Label", "rect": {"stretch": true},
     "Text": {"text": "ボタン", "size": "$body", "color": "$text"}}
  ]
})";

class SceneFileTest : public ::testing::Test {
protected:
    // Runs before any Load: the theme, the prefab and the name "Greeter" must be known by the time
    // a scene is built.
    SceneFileTest() {
        assets_.Put("Prefabs/Theme", kTheme);
        assets_.Put("Prefabs/BigButton", kButtonPrefab);
        game_.engine().componentTypes().Add<Greeter>("Greeter");
    }

    // Stores under the same asset name each time, so a later call in the same test builds the new
    // text. An error while building passes through to the caller.
    void Load(const std::string& json) {
        assets_.Put("Scenes/test", json);
        game_.Start("test", SceneFile::Builder("test"));
    }
    // The message of the error building `json` raises.
    std::string ErrorOf(const std::string& json) {
        // Returns "(no error)" when the scene builds, so a case that unexpectedly succeeds fails
        // its comparison and shows why.
        try {
            Load(json);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    // The order of these three members matters. services_ holds a pointer to assets_, and the game
    // runs with those services in place; destruction goes the other way round, so the game goes
    // first and the assets last.
    MemoryAssetCatalogue assets_;
    ScopedServices services_{{.assets = &assets_}};
    headless::TestGame game_;
};

TEST_F(SceneFileTest, BuildsTheTreeWithComponentsThemeAndReferences) {
    Load(R"({"objects": [
      {"name": "Canvas", "Canvas": {},
       "children": [
         {"name": "Panel", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -40],
                                    "size": [1000, 300]},
          "Image": {"color": "$panel"}, "WidgetGroup": {"alpha": 0.5, "blocksRaycasts": false},
          "children": [
            {"name": "Title", "Text": {"text": "ようこそ", "size": 72, "align": "UpperLeft"}},
            {"name": "Hidden", "active": false, "Text": {}}
          ]},
         {"name": "Bar", "Slider": {"max": 10, "value": 4, "fill": "Fill"},
          "children": [{"name": "Fill", "rect": {"stretch": true}, "Image": {}}]}
       ]},
      {"name": "Host", "position": [1, 2], "scale": [2, 2],
       "Greeter": {"lines": ["一", "二"], "label": "/Canvas/Panel/Title"}}
    ]})");
    Scene& scene = game_.scene();
    const RectTransform& panel = scene.Get<RectTransform>("Canvas/Panel");
    EXPECT_EQ(panel.anchorMin.y, 1.0f);
    EXPECT_EQ(panel.anchoredPosition.y, -40.0f);
    EXPECT_EQ(panel.sizeDelta.x, 1000.0f);
    // The last two digits of "#10203080" are the alpha: hex 80 is 128, out of 255.
    EXPECT_NEAR(scene.Get<Image>("Canvas/Panel").color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(scene.Get<WidgetGroup>("Canvas/Panel").alpha, 0.5f);
    EXPECT_FALSE(scene.Get<WidgetGroup>("Canvas/Panel").blocksRaycasts);
    const Text& title = scene.Get<Text>("Canvas/Panel/Title");
    EXPECT_EQ(title.text, "ようこそ");
    EXPECT_EQ(title.fontSize, 72.0f);
    EXPECT_EQ(title.alignment, TextAlign::UpperLeft);
    // A child of a widget is a widget, placed by its defaults.
    EXPECT_NE(title.transform().rectTransform(), nullptr);
    EXPECT_FALSE(scene.GetObject("Canvas/Panel/Hidden").activeSelf());
    const Slider& bar = scene.Get<Slider>("Canvas/Bar");
    EXPECT_EQ(bar.value(), 4.0f);
    // "Fill" in the slider's entry is a path from the slider's own object, so it finds
    // Canvas/Bar/Fill although that child is listed after the component.
    EXPECT_EQ(bar.fillRect, &scene.Get<RectTransform>("Canvas/Bar/Fill"));

    const Greeter& greeter = scene.Get<Greeter>("Host");
    EXPECT_EQ(greeter.lines, (std::vector<std::string>{"一", "二"}));
    // "hold" is not in the JSON, so this is the fallback passed to FloatOr and not the member's
    // initial 0.
    EXPECT_EQ(greeter.hold, 1.0f);
    EXPECT_EQ(greeter.label, &title);
    EXPECT_TRUE(greeter.awokeWired) << "Awake runs after the references are set";
    EXPECT_EQ(greeter.transform().localPosition().x, 1.0f);
    // Host has no widget above it and no "rect", so it gets a plain transform placed by "position"
    // and "scale".
    EXPECT_EQ(greeter.transform().rectTransform(), nullptr);
}

TEST_F(SceneFileTest, PrefabsArePlacedWithOverridesAndExtraChildren) {
    Load(R"({"objects": [
      {"name": "Canvas", "Canvas": {},
       "children": [
         {"prefab": "BigButton", "name": "Yes", "rect": {"position": [-250, 0]}},
         {"prefab": "BigButton", "name": "No", "Button": {"interactable": false},
          "overrides": {"Label": {"Text": {"text": "いいえ", "color": "#FF0000"}}},
          "children": [{"name": "Badge", "Image": {}}]},
         {"prefab": "BigButton", "name": "Plain", "Image": null},
         {"prefab": "BigButton", "name": "Bare", "Image": {"picture": null},
          "overrides": {"Label": {"Text": {"size": null, "color": null}}}}
       ]}
    ]})");
    Scene& scene = game_.scene();
    EXPECT_EQ(scene.Get<Text>("Canvas/Yes/Label").text, "ボタン");
    EXPECT_EQ(scene.Get<Text>("Canvas/Yes/Label").fontSize, 58.0f);
    EXPECT_EQ(scene.Get<RectTransform>("Canvas/Yes").anchoredPosition.x, -250.0f);
    EXPECT_EQ(scene.Get<RectTransform>("Canvas/Yes").sizeDelta.x, 420.0f)
        << "merged members keep the prefab's others";
    EXPECT_TRUE(scene.Get<Button>("Canvas/Yes").interactable);
    EXPECT_FALSE(scene.Get<Button>("Canvas/No").interactable);
    EXPECT_EQ(scene.Get<Text>("Canvas/No/Label").text, "いいえ");
    EXPECT_EQ(scene.Get<Text>("Canvas/No/Label").color.g, 0.0f);
    EXPECT_NE(scene.GetObject("Canvas/No/Badge").GetComponent<Image>(), nullptr);
    EXPECT_EQ(scene.GetObject("Canvas/Plain").GetComponent<Image>(), nullptr)
        << "null removes a prefab's component";
    // Null inside a component, in the entry or an override, removes the prefab's value: the
    // component keeps its own default.
    const Text defaults;
    const Text& bare = scene.Get<Text>("Canvas/Bare/Label");
    EXPECT_EQ(bare.text, "ボタン");
    EXPECT_EQ(bare.fontSize, defaults.fontSize);
    EXPECT_EQ(bare.color.r, defaults.color.r);
    EXPECT_EQ(bare.color.b, defaults.color.b);
    EXPECT_NE(defaults.color.b, scene.Get<Text>("Canvas/Yes/Label").color.b)
        << "the fixture's theme colour must differ from the default to show the removal";
    EXPECT_EQ(scene.Get<Image>("Canvas/Bare").picture, Image().picture);
    EXPECT_NE(scene.Get<Image>("Canvas/Yes").picture, Image().picture);
}

TEST_F(SceneFileTest, IncludesAFileOfObjectsWithOverridesFromTheTopLevel) {
    assets_.Put("Prefabs/Stage", R"({"objects": [
      {"name": "World", "children": [{"name": "Hero", "position": [1, 0]}]},
      {"name": "Canvas", "Canvas": {}, "children": [{"prefab": "BigButton", "name": "Attack"}]}
    ]})");
    Load(R"({"objects": [
      {"include": "Prefabs/Stage",
       "overrides": {"World/Hero": {"position": [2, 0]},
                     "Canvas/Attack/Label": {"Text": {"text": "こうげき"}},
                     "Canvas": {"children": [{"name": "Extra", "Text": {}}]}}},
      {"name": "Driver"}
    ]})");
    Scene& scene = game_.scene();
    EXPECT_EQ(scene.GetObject("World/Hero").transform().localPosition().x, 2.0f);
    EXPECT_EQ(scene.Get<Text>("Canvas/Attack/Label").text, "こうげき");
    EXPECT_EQ(scene.GetObject("Canvas").transform().childCount(), 2u)
        << "an override's children are added";
    EXPECT_EQ(scene.GetObject("Driver").name(), "Driver");
    EXPECT_NE(ErrorOf(R"({"objects": [{"include": "Prefabs/Stage",
                                       "overrides": {"World/Enemy": {}}}]})")
                  .find("field \"objects[0].overrides['World/Enemy']\": \"Prefabs/Stage\" has no object"),
              std::string::npos);
}

TEST_F(SceneFileTest, InstantiatesAPrefabInARunningScene) {
    Load(R"({"objects": [{"name": "Canvas", "Canvas": {}}]})");
    Scene& scene = game_.scene();
    // No name is given, so the object takes the prefab's own, "BigButton". The returned reference
    // is the very object a lookup by path finds.
    GameObject& made = SceneFile::Instantiate(scene, "BigButton", &scene.GetObject("Canvas"));
    EXPECT_EQ(&scene.GetObject("Canvas/BigButton"), &made);
    EXPECT_EQ(scene.Get<Text>("Canvas/BigButton/Label").text, "ボタン");
}

TEST_F(SceneFileTest, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "Text": {"text": 3}}]})",
         "Scenes/test.json: field \"objects[0].Text.text\": expected a string, found a number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "Txet": {}}]}]})",
         "Scenes/test.json: field \"objects[0].children[0].Txet\": unknown component"},
        {R"({"objects": [{"name": "A", "Text": {"colour": "#FFFFFF"}}]})",
         "Scenes/test.json: field \"objects[0].Text.colour\": unknown member"},
        {R"({"objects": [{"name": "A", "actve": false}]})",
         "Scenes/test.json: field \"objects[0].actve\": unknown member"},
        {R"({"objects": [{"Text": {}}]})", "Scenes/test.json: field \"objects[0].name\": missing"},
        {R"({"objects": [{"name": "A", "$from": "Scenes/other.json"}]})",
         "Scenes/test.json: field \"objects[0].$from\": unknown member"},
        {R"({"objects": [], "extra": 1})", "Scenes/test.json: field \"extra\": unknown member"},
        {R"({"things": []})", "Scenes/test.json: field \"objects\": expected an array of object entries"},
        {R"({"objects": [{"name": "A", "Image": {"color": "red"}}]})",
         "Scenes/test.json: field \"objects[0].Image.color\": \"red\" is not a colour"},
        {R"({"objects": [{"name": "A", "Image": {"color": "$sky"}}]})",
         "Scenes/test.json: field \"objects[0].Image.color\": no colour \"$sky\" in the theme"},
        {R"({"objects": [{"name": "A", "Text": {"align": "Middle"}}]})",
         "Scenes/test.json: field \"objects[0].Text.align\": \"Middle\" is not one of UpperLeft,"},
        {R"({"objects": [{"prefab": "Missing"}]})",
         "Scenes/test.json: field \"objects[0].prefab\": no prefab \"Missing\""},
        {R"({"objects": [{"prefab": "BigButton", "overrides": {"Caption": {}}}]})",
         "Scenes/test.json: field \"objects[0].overrides.Caption\": prefab \"BigButton\" has no object"},
        {R"({"objects": [{"name": "C", "Canvas": {}, "children": [{"prefab": "BigButton",
             "overrides": {"Label": {"Text": {"size": "big"}}}}]}]})",
         "Scenes/test.json: field \"objects[0].children[0].overrides.Label.Text.size\": "
         "expected a number, found a string"},
        {R"({"objects": [{"prefab": "BigButton", "overrides": {"Label/Nope": {}}}]})",
         "Scenes/test.json: field \"objects[0].overrides['Label/Nope']\": prefab \"BigButton\" has "
         "no object \"Label/Nope\""},
        {R"({"objects": [{"name": "C", "Canvas": {}, "children": [{"prefab": "BigButton",
             "Image": {"picture": 1}}]}]})",
         "Scenes/test.json (prefab \"BigButton\"): field \"objects[0].children[0].Image.picture\": "
         "expected a string, found a number"},
        {R"({"objects": [{"name": "H", "Greeter": {"lines": [], "label": "Nowhere"}}]})",
         "Scenes/test.json: field \"objects[0].Greeter.label\": scene \"test\": no object \"Nowhere\" "
         "below \"H\""},
        {R"({"objects": [{"name": "H", "Greeter": {"lines": [], "label": "."}}]})",
         "Scenes/test.json: field \"objects[0].Greeter.label\": \"H\" has no Text"},
        {R"({"objects": [{"name": "H", "Greeter": {"lines": ["a", 2], "label": "."}}]})",
         "Scenes/test.json: field \"objects[0].Greeter.lines[1]\": expected a string, found a number"},
        {R"({"objects": [{"name": "W", "rect": {}, "position": [1, 2]}]})",
         "Scenes/test.json: field \"objects[0].position\": a widget is placed by \"rect\""},
        {R"({"objects": [{"name": "A", "Text": {"size": 1e300}}]})",
         "Scenes/test.json: field \"objects[0].Text.size\": number out of the float range"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.json);
        EXPECT_NE(message.find(c.message), std::string::npos)
            << c.json << "\n  raised: " << message;
    }
}

TEST_F(SceneFileTest, ASceneThatFailsToBuildIsNotRun) {
    // The greeter would awake and its label be null if the half-built scene were kept.
    EXPECT_NE(ErrorOf(R"({"objects": [{"name": "H", "Greeter": {"lines": []}},
                                      {"name": "Bad", "Txet": {}}]})"),
              "(no error)");
    // ErrorOf has caught the exception, so the engine can still be asked: it must hold no scene at
    // all.
    EXPECT_EQ(game_.engine().currentScene(), nullptr);
}

TEST_F(SceneFileTest, AnyScenesFileLoadsByItsNameWithoutRegistering) {
    assets_.Put("Scenes/quiet", R"({"objects": [{"name": "Only"}]})");
    Engine& engine = game_.engine();
    EXPECT_TRUE(engine.HasScene("quiet"));
    game_.Start("quiet");
    EXPECT_EQ(game_.scene().name(), "quiet");
    EXPECT_NO_THROW(game_.Object("Only"));

    // A name that is no file, or is a path, is refused with the name and the file looked for.
    struct Case {
        const char* name;
    } cases[] = {{"nowhere"}, {"../Scenes/quiet"}, {"Dev/quiet"}, {""}};
    for (const Case& c : cases) {
        EXPECT_FALSE(engine.HasScene(c.name)) << c.name;
        try {
            engine.LoadScene(c.name);
            ADD_FAILURE() << "loaded \"" << c.name << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"Scenes/" + std::string(c.name) + "\""),
                      std::string::npos)
                << e.what();
        }
    }

    // A scene built in code goes before a file of the same name.
    bool builtInCode = false;
    game_.Start("quiet", [&](Scene&) { builtInCode = true; });
    EXPECT_TRUE(builtInCode);
    EXPECT_THROW(game_.Object("Only"), std::exception);
}

TEST_F(SceneFileTest, PrefabsInFoldersArePlacedByTheirNameBelowPrefabs) {
    // Both spellings below, with and without the leading "Prefabs/", lead to this asset. The first
    // placement gives no name and therefore appears as "Panel".
    assets_.Put("Prefabs/Dev/Panel", R"({"name": "Panel", "Image": {}})");
    Load(R"({"objects": [{"name": "C", "Canvas": {}, "children": [
               {"prefab": "Dev/Panel"}, {"prefab": "Prefabs/Dev/Panel", "name": "Full"}]}]})");
    EXPECT_NE(game_.scene().GetObject("C/Panel").GetComponent<Image>(), nullptr);
    EXPECT_NE(game_.scene().GetObject("C/Full").GetComponent<Image>(), nullptr);
}

TEST_F(SceneFileTest, APrefabThatPlacesItselfIsAnError) {
    // Placing Loop would need another Loop as its child, without end, so the builder has to notice
    // the repetition and stop.
    assets_.Put("Prefabs/Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    EXPECT_NE(ErrorOf(R"({"objects": [{"prefab": "Loop"}]})").find("places itself"),
              std::string::npos);
}

TEST_F(SceneFileTest, LookupsByPathNameTheSceneAndWhatIsMissing) {
    Load(R"({"objects": [{"name": "Canvas", "Canvas": {},
                          "children": [{"name": "Menu", "Image": {}}]}]})");
    Scene& scene = game_.scene();
    EXPECT_EQ(scene.GetObject("Canvas/Menu").name(), "Menu");
    // An object's own Get takes a path below that object, the scene's Get one from the top level;
    // both must reach the same component.
    EXPECT_EQ(&scene.GetObject("Canvas").Get<Image>("Menu"), &scene.Get<Image>("Canvas/Menu"));
    EXPECT_EQ(scene.TryGetObject("Canvas/Quest"), nullptr);
    // Catches only SceneLookupError; an exception of another type escapes and fails the test.
    auto message = [&](auto&& lookup) -> std::string {
        try {
            lookup();
        } catch (const SceneLookupError& e) {
            return e.what();
        }
        return "(no error)";
    };
    // The message names the deepest object that does exist and the child missing from it, which
    // shows where a long path went wrong.
    EXPECT_EQ(message([&] { scene.Get<Button>("Canvas/Menu/QuestButton"); }),
              "scene \"test\": no object \"Canvas/Menu/QuestButton\" (\"Canvas/Menu\" has no "
              "child \"QuestButton\")");
    EXPECT_EQ(message([&] { scene.Get<Button>("Canvas/Menu"); }),
              "scene \"test\": \"Canvas/Menu\" has no Button");
    // The first name already fails, so there is no existing parent to report.
    EXPECT_EQ(message([&] { scene.GetObject("Root/Menu"); }),
              "scene \"test\": no object \"Root/Menu\" (no top-level object \"Root\")");
}

}  // namespace
}  // namespace rr
