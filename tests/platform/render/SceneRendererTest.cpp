#include "platform/render/SceneRenderer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestGame.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

using headless::TestGame;

TEST(SceneRendererTest, SpritesDrawBySortingOrderThenCreationThroughTheCamera) {
    TestGame game;
    game.Start("world", [](Scene& s) {
        GameObject& cam = s.CreateObject("camera");
        cam.transform().SetPosition({1.0f, 2.0f, -10.0f});
        cam.AddComponent<Camera>().orthographicSize = 3.0f;
        // The object's name doubles as its picture name, so the checks below can tell the sprites
        // apart by picture alone.
        auto sprite = [&s](const char* name, int order, float x) -> SpriteRenderer& {
            GameObject& o = s.CreateObject(name);
            o.transform().SetPosition({x, 0.0f, 0.0f});
            auto& r = o.AddComponent<SpriteRenderer>();
            r.SetPicture(name);
            r.sortingOrder = order;
            return r;
        };
        sprite("Sprites/Road", 0, 0.0f);
        sprite("Sprites/Hero", 5, 1.0f).flipX = true;
        sprite("Sprites/Shadow", 0, 2.0f);
        // Has the highest order of all, so if disabled sprites were drawn it would come last and
        // make the count five.
        sprite("Sprites/Hidden", 9, 3.0f).SetEnabled(false);
        GameObject& scaled = s.CreateObject("scaled");
        scaled.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
        s.CreateObject("Sprites/Child", &scaled)
            .AddComponent<SpriteRenderer>()
            .SetPicture("Sprites/Child");
    });
    const DrawList& f = game.frame();
    EXPECT_FLOAT_EQ(f.camera.size, 3.0f);
    EXPECT_FLOAT_EQ(f.camera.position.y, 2.0f);
    // Road, Shadow and Child share order 0 and keep their creation order; Hero was created second
    // but has order 5, so it moves to the end.
    ASSERT_EQ(f.sprites.size(), 4u);
    EXPECT_EQ(PictureNames::Name(f.sprites[0].picture), "Sprites/Road");
    EXPECT_EQ(PictureNames::Name(f.sprites[1].picture), "Sprites/Shadow");
    EXPECT_EQ(PictureNames::Name(f.sprites[2].picture), "Sprites/Child");
    // The child sets no scale itself: a sprite of height 1 under a parent scaled by 3 in y comes
    // out 3 high.
    EXPECT_FLOAT_EQ(f.sprites[2].size.y, 3.0f);
    EXPECT_EQ(PictureNames::Name(f.sprites[3].picture), "Sprites/Hero");
    EXPECT_TRUE(f.sprites[3].flipX);

    // Changing an order re-sorts on the next frame.
    game.scene().FindObjectOfType<SpriteRenderer>()->sortingOrder = 10;  // the road
    game.Step();
    // With order 10 the road passes the hero's 5 and moves from first to last.
    EXPECT_EQ(PictureNames::Name(game.frame().sprites.back().picture), "Sprites/Road");
}

TEST(SceneRendererTest, CanvasDrawsBackToFrontWithGroupAlphaMultiplied) {
    // This screen makes the canvas scale 0.5, so sizes given in canvas units come out halved in
    // the draw list.
    TestGame game{{540.0f, 960.0f}};
    game.Start("ui", [](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = s.CreateWidget("panel", &canvas);
        panel.AddComponent<WidgetGroup>().alpha = 0.5f;
        panel.AddComponent<Image>().color = {1, 0, 0, 0.8f};
        GameObject& box = s.CreateWidget("box", &panel);
        box.AddComponent<WidgetGroup>().alpha = 0.5f;
        Text& label = box.AddComponent<Text>();
        label.text = "<color=#FF0000>残り</color> 3";
        label.fontSize = 40.0f;
        GameObject& hidden = s.CreateWidget("hidden", &canvas);
        hidden.AddComponent<Image>();
        hidden.SetActive(false);
        GameObject& top = s.CreateWidget("top", &canvas);
        top.AddComponent<Image>().SetPicture("Sprites/Frame");
    });
    const DrawList& f = game.frame();
    // The panel's image, the box's text and the top image. The inactive object adds no entry, and
    // neither do the canvas and the groups themselves.
    ASSERT_EQ(f.ui.size(), 3u);
    EXPECT_EQ(f.ui[0].kind, UiDrawKind::Image);
    // The image's own alpha times its group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(f.ui[0].color.a, 0.4f);
    EXPECT_EQ(f.ui[1].kind, UiDrawKind::Text);
    // The label sits under both groups, so an opaque text gets 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(f.ui[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(f.ui[1].fontSize, 20.0f);  // reference pixels scaled by 0.5
    EXPECT_FLOAT_EQ(f.ui[1].referenceScale, 0.5f);
    EXPECT_EQ(f.ui[1].text, "<color=#FF0000>残り</color> 3");
    EXPECT_EQ(PictureNames::Name(f.ui[2].picture), "Sprites/Frame");
    // The draw list keeps the colour tags, as checked above, while this lookup matches the text
    // with the tags left out.
    EXPECT_TRUE(game.ShowsText("残り 3"));

    // Faded out: nothing of the panel is drawn, neither its image nor what is below it.
    game.scene().Find("panel")->GetComponent<WidgetGroup>()->alpha = 0.0f;
    game.Step();
    EXPECT_FALSE(game.ShowsText("残り"));
    // An alpha of 0 on the panel also wipes out the box below it, whose own group is still at 0.5.
    // The top image hangs from the canvas and stays.
    ASSERT_EQ(game.frame().ui.size(), 1u);
    EXPECT_EQ(PictureNames::Name(game.frame().ui[0].picture), "Sprites/Frame");
}

// Sprites of one parent are placed from that parent's placement, worked out once a run of
// siblings: a run broken by another parent's sprite, a top-level one, a moved parent.
TEST(SceneRendererTest, SpritesUnderParentsInterleavedInDrawingOrderSitWhereTheirParentsAre) {
    TestGame game;
    game.Start("world", [](Scene& s) {
        s.CreateObject("camera").AddComponent<Camera>().orthographicSize = 5.0f;
        GameObject& a = s.CreateObject("a");
        a.transform().SetPosition({10.0f, 0.0f, 0.0f});
        a.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        GameObject& b = s.CreateObject("b", &a);
        // Placed in a's space, which is doubled: b ends up at y = 0 + 2 * 5 = 10 in the world and
        // inherits the scale of 2.
        b.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
        auto sprite = [&s](GameObject* parent, int order, float x) {
            GameObject& o = s.CreateObject("sprite", parent);
            o.transform().SetLocalPosition({x, 0.0f, 0.0f});
            o.AddComponent<SpriteRenderer>().sortingOrder = order;
        };
        sprite(&a, 0, 1.0f);
        sprite(&a, 0, 2.0f);
        sprite(&b, 0, 1.0f);
        sprite(nullptr, 0, 3.0f);
        // Order 1 puts these two after the first four, so the parents in drawing order run a, a,
        // b, none, a, b. Placement kept from an earlier run must not leak into the next one.
        sprite(&a, 1, 3.0f);
        sprite(&b, 1, 2.0f);
    });
    auto xs = [&game] {
        std::vector<float> out;
        for (const SpriteDraw& d : game.frame().sprites)
            out.push_back(d.center.x);
        return out;
    };
    // Under a, x is 10 + 2 * local x, so 1, 2 and 3 give 12, 14 and 16. Under b the same sum
    // holds, as b has no x offset of its own: 1 and 2 give 12 and 14. The top-level sprite stays
    // at 3.
    EXPECT_EQ(xs(), (std::vector<float>{12.0f, 14.0f, 12.0f, 3.0f, 16.0f, 14.0f}));
    EXPECT_FLOAT_EQ(game.frame().sprites[2].center.y, 10.0f);
    EXPECT_FLOAT_EQ(game.frame().sprites[2].size.x, 2.0f);
    game.Object("a").transform().SetPosition({0.0f, 0.0f, 0.0f});
    game.Step();
    // Moving a takes 10 off every sprite below it, those under b included, though b itself was not
    // touched. The top-level sprite does not move.
    EXPECT_EQ(xs(), (std::vector<float>{2.0f, 4.0f, 2.0f, 3.0f, 6.0f, 4.0f}));
}

TEST(SceneRendererTest, ScrollViewClipsItsContentAndImagesFill) {
    TestGame game;
    game.Start("ui", [](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& view = s.CreateWidget("view", &canvas);
        view.transform().rectTransform()->sizeDelta = {400.0f, 200.0f};
        view.AddComponent<ScrollView>();
        GameObject& row = s.CreateWidget("row", &view);
        Image& bar = row.AddComponent<Image>();
        bar.fillAmount = 0.25f;
    });
    // The scroll view draws nothing itself, so the first entry is the bar inside it.
    const UiDraw& row = game.frame().ui.at(0);
    EXPECT_TRUE(row.clipped);
    EXPECT_FLOAT_EQ(row.clip.w, 400.0f);
    EXPECT_FLOAT_EQ(row.clip.h, 200.0f);
    // A fill of 0.25 narrows the drawn rectangle itself: a row 100 wide is drawn 25 wide.
    EXPECT_FLOAT_EQ(row.rect.w, 25.0f);
}

TEST(SceneRendererTest, AButtonsImageDarkensForAMomentAfterATapItTakes) {
    TestGame game;
    Button* button = nullptr;
    game.Start("ui", [&button](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& b = s.CreateWidget("attack", &canvas);
        b.transform().rectTransform()->sizeDelta = {400.0f, 200.0f};
        b.AddComponent<Image>().color = {1.0f, 0.5f, 0.25f, 1.0f};
        button = &b.AddComponent<Button>();
        s.CreateWidget("label", &b).AddComponent<Text>().text = "こうげき";
    });
    auto image = [&game] { return game.frame().ui.at(0).color; };
    auto label = [&game] { return game.frame().ui.at(1).color; };
    EXPECT_FLOAT_EQ(image().r, 1.0f);

    game.TapButton(*button);
    EXPECT_FLOAT_EQ(image().r, Button::kPressedShade);
    EXPECT_FLOAT_EQ(image().b, 0.25f * Button::kPressedShade);
    EXPECT_FLOAT_EQ(image().a, 1.0f);
    EXPECT_FLOAT_EQ(label().r, Button::kPressedShade);  // its label darkens with it
    EXPECT_FLOAT_EQ(label().a, 1.0f);
    game.Advance(static_cast<float>(Button::kPressSeconds) + 0.02f);
    EXPECT_FLOAT_EQ(image().r, 1.0f);
    EXPECT_FLOAT_EQ(label().r, 1.0f);

    button->interactable = false;  // a tap it does not take shows nothing
    game.TapButton(*button);
    EXPECT_FLOAT_EQ(image().r, 1.0f);
}

// The renderer places each widget from its parent's placement on the way down; the rectangles
// must be the ones the widgets' own transforms give (world position, lossy scale, rect()).
TEST(SceneRendererTest, NestedWidgetsDrawWhereTheirTransformsPutThem) {
    TestGame game{{540.0f, 960.0f}};
    std::vector<const RectTransform*> widgets;
    game.Start("ui", [&](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = s.CreateWidget("panel", &canvas);
        RectTransform& p = *panel.transform().rectTransform();
        // Anchors, size, pivot, offset and scale all differ between x and y, so mixing up the axes
        // anywhere would show in the rectangles.
        p.anchorMin = {0.1f, 0.2f};
        p.anchorMax = {0.9f, 0.6f};
        p.sizeDelta = {-20.0f, 30.0f};
        p.pivot = {0.0f, 1.0f};
        p.anchoredPosition = {15.0f, -40.0f};
        panel.transform().SetLocalScale({1.5f, 0.75f, 1.0f});
        // A plain object in between: its children hang from an empty rectangle.
        GameObject& holder = s.CreateObject("holder", &panel);
        holder.transform().SetLocalPosition({30.0f, 10.0f, 0.0f});
        holder.transform().SetLocalScale({0.5f, 2.0f, 1.0f});
        GameObject& badge = s.CreateWidget("badge", &holder);
        badge.transform().rectTransform()->sizeDelta = {80.0f, 40.0f};
        badge.transform().rectTransform()->anchoredPosition = {5.0f, 6.0f};
        GameObject& row = s.CreateWidget("row", &panel);
        RectTransform& r = *row.transform().rectTransform();
        r.anchorMin = {0.0f, 1.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.pivot = {0.5f, 1.0f};
        r.sizeDelta = {-10.0f, 60.0f};
        r.anchoredPosition = {0.0f, -12.0f};
        GameObject& icon = s.CreateWidget("icon", &row);
        icon.transform().rectTransform()->anchorMin = {1.0f, 0.5f};
        icon.transform().rectTransform()->anchorMax = {1.0f, 0.5f};
        icon.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        // Listed in drawing order, each parent's subtree finished before its next sibling: the
        // loop below pairs widgets with draw entries by index, so a new widget has to be inserted
        // at its place in the tree.
        for (GameObject* o : {&panel, &badge, &row, &icon}) {
            o->AddComponent<Text>().text = o->name();
            widgets.push_back(o->transform().rectTransform());
        }
    });
    const DrawList& f = game.frame();
    ASSERT_EQ(f.ui.size(), widgets.size());
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        SCOPED_TRACE(widgets[i]->gameObject().name());
        const PixelRect w = widgets[i]->WorldRect();
        EXPECT_FLOAT_EQ(f.ui[i].rect.x, w.x);
        // World rectangles count y up from the bottom and draw rectangles count down from the top.
        // The top edge is therefore the screen height less the upper edge: y = 100 with h = 50
        // would give 960 - 150 = 810.
        EXPECT_FLOAT_EQ(f.ui[i].rect.y, 960.0f - (w.y + w.h));
        EXPECT_FLOAT_EQ(f.ui[i].rect.w, w.w);
        EXPECT_FLOAT_EQ(f.ui[i].rect.h, w.h);
        EXPECT_FLOAT_EQ(f.ui[i].referenceScale, widgets[i]->transform().lossyScale().y);
    }
    // The badge by hand: canvas scale 0.5, panel (1.5, 0.75), holder (0.5, 2).
    EXPECT_FLOAT_EQ(f.ui[1].rect.w, 80.0f * 0.5f * 1.5f * 0.5f);
    // Width and height both come to 30 pixels. Plain numbers are checked as well because the loop
    // above compares the renderer only with the transforms.
    EXPECT_FLOAT_EQ(f.ui[1].rect.h, 40.0f * 0.5f * 0.75f * 2.0f);
}

TEST(SceneRendererTest, AWorldSpaceCanvasIsSeenThroughTheCamera) {
    TestGame game;  // 1080x1920: a camera of size 5 shows 192 pixels per world unit
    Button* button = nullptr;
    int clicks = 0;
    game.Start("world ui", [&](Scene& s) {
        s.CreateObject("camera").AddComponent<Camera>().orthographicSize = 5.0f;
        GameObject& canvas = s.CreateWidget("status");
        Canvas& c = canvas.AddComponent<Canvas>();
        c.renderMode = Canvas::RenderMode::WorldSpace;
        canvas.transform().SetLocalScale({0.01f, 0.01f, 1.0f});  // world units per canvas unit
        canvas.transform().SetPosition({2.0f, 0.0f, 0.0f});
        canvas.transform().rectTransform()->sizeDelta = {100.0f, 50.0f};
        Text& label = canvas.AddComponent<Text>();
        label.text = "123";
        label.fontSize = 40.0f;
        GameObject& b = s.CreateWidget("hit", &canvas);
        b.transform().rectTransform()->StretchToParent();
        button = &b.AddComponent<Button>();
        (void)button->onClick.AddListener([&] { ++clicks; });
    });
    const UiDraw& d = game.frame().ui.at(0);
    EXPECT_NEAR(d.rect.x, 540.0f + 2.0f * 192.0f - 96.0f, 1e-3);
    EXPECT_NEAR(d.rect.y, 960.0f - 48.0f, 1e-3);
    EXPECT_NEAR(d.rect.w, 192.0f, 1e-3);
    EXPECT_NEAR(d.rect.h, 96.0f, 1e-3);
    EXPECT_NEAR(d.fontSize, 40.0f * 0.01f * 192.0f, 1e-3);
    game.Tap({924.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
    game.Tap({540.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rr
