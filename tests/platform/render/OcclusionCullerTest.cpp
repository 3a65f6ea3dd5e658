#include "platform/render/OcclusionCuller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

using headless::TestGame;

// A story scene: the world's sprites, a label on the canvas, then a full-screen black cover and
// a line above it, as the credits hold them.
void CoveredScene(Scene& s) {
    GameObject& cam = s.CreateObject("camera");
    cam.AddComponent<Camera>().orthographicSize = 5.0f;
    for (const char* name : {"Sprites/Road", "Sprites/Hero", "Sprites/Goddess"})
        s.CreateObject(name).AddComponent<SpriteRenderer>().SetPicture(name);
    GameObject& canvas = s.CreateWidget("Canvas");
    canvas.AddComponent<Canvas>();
    Text& under = s.CreateWidget("Under", &canvas).AddComponent<Text>();
    under.text = "下の文";
    GameObject& cover = s.CreateWidget("Cover", &canvas);
    cover.transform().rectTransform()->StretchToParent();
    cover.AddComponent<WidgetGroup>();
    cover.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 1.0f};
    Text& above = s.CreateWidget("Above", &cover).AddComponent<Text>();
    above.text = "スタッフ";
}

std::vector<std::string> Texts(const DrawList& f) {
    std::vector<std::string> out;
    for (const UiDraw& d : f.ui) {
        if (d.kind == UiDrawKind::Text)
            out.emplace_back(d.text);
    }
    return out;
}

TEST(OcclusionCullerTest, UnderAFullScreenOpaqueCoverNothingIsDrawn) {
    TestGame game{{540.0f, 960.0f}};
    game.Start("credits", CoveredScene);
    const DrawList& f = game.frame();
    EXPECT_TRUE(f.sprites.empty());
    ASSERT_EQ(f.ui.size(), 2u);
    EXPECT_EQ(f.ui[0].kind, UiDrawKind::Image);  // the cover itself
    EXPECT_EQ(Texts(f), std::vector<std::string>{"スタッフ"});

    // A cover that lets anything through hides nothing: nearly opaque, or faded by its group.
    auto& image = game.Get<Image>("Cover");
    image.color.a = 0.99f;
    game.Step();
    EXPECT_EQ(game.frame().sprites.size(), 3u);
    EXPECT_EQ(Texts(game.frame()), (std::vector<std::string>{"下の文", "スタッフ"}));
    image.color.a = 1.0f;
    game.Get<WidgetGroup>("Cover").alpha = 0.5f;
    game.Step();
    EXPECT_EQ(game.frame().sprites.size(), 3u);

    // Lifted, the world shows again; and with culling off everything is listed.
    game.Get<WidgetGroup>("Cover").alpha = 1.0f;
    game.Step();
    EXPECT_TRUE(game.frame().sprites.empty());
    game.engine().renderer().cullHidden = false;
    game.Step();
    EXPECT_EQ(game.frame().sprites.size(), 3u);
    EXPECT_EQ(game.frame().ui.size(), 3u);
}

UiDraw Box(const char* name, PixelRect rect, float alpha = 1.0f, bool solid = false) {
    UiDraw d;
    d.rect = rect;
    d.color = {0.5f, 0.5f, 0.5f, alpha};
    if (!solid)
        d.picture = PictureNames::Intern(name);
    return d;
}

UiDraw Line(const char* text, PixelRect rect) {
    UiDraw d;
    d.kind = UiDrawKind::Text;
    d.rect = rect;
    d.text = text;
    return d;
}

std::vector<std::string> Names(const DrawList& f) {
    std::vector<std::string> out;
    for (const UiDraw& d : f.ui) {
        if (d.kind == UiDrawKind::Text)
            out.emplace_back(d.text);
        else
            out.push_back(d.picture.value == 0 ? "solid" : PictureNames::Name(d.picture));
    }
    for (const SpriteDraw& s : f.sprites)
        out.push_back("sprite:" + PictureNames::Name(s.picture));
    return out;
}

TEST(OcclusionCullerTest, OnlyWhatLiesWhollyInsideAnOpaqueRectangleAboveItIsDropped) {
    // An opaque panel from (100, 100) to (400, 300) on a 540x960 screen, drawn last.
    const PixelRect panel{100.0f, 100.0f, 300.0f, 200.0f};
    struct Case {
        const char* what;
        std::vector<UiDraw> under;
        std::vector<SpriteDraw> sprites;
        std::vector<std::string> kept;  // besides the panel
    };
    const PictureId road = PictureNames::Intern("Sprites/Road");
    // The camera of size 5 maps 96 pixels to a world unit, the screen's centre to (0, 0).
    auto sprite = [&](Vec2 pixel, float pixels) {
        return SpriteDraw{road, {(pixel.x - 270.0f) / 96.0f, (480.0f - pixel.y) / 96.0f},
                          {pixels / 96.0f, pixels / 96.0f}, {}, false};
    };
    const std::vector<Case> cases = {
        {"an icon inside", {Box("Icon", {150, 150, 50, 50})}, {}, {}},
        {"an icon poking out", {Box("Icon", {90, 150, 50, 50})}, {}, {"Icon"}},
        {"an icon on the panel's edge pixel: rounding may uncover it",
         {Box("Icon", {100.5f, 150, 50, 50})}, {}, {"Icon"}},
        {"a line's extent is unknown", {Line("文", {150, 150, 50, 50})}, {}, {"文"}},
        {"a clipped line inside",
         {[] {
             UiDraw d = Line("文", {150, 150, 500, 50});
             d.clipped = true;
             d.clip = {120, 120, 200, 100};
             return d;
         }()},
         {},
         {}},
        {"a transparent image is never drawn", {Box("Icon", {10, 10, 50, 50}, 0.0f)}, {}, {}},
        {"off the screen", {Box("Icon", {600, 10, 50, 50})}, {}, {}},
        {"a sprite inside and one beside",
         {},
         {sprite({250, 200}, 60), sprite({250, 350}, 60)},
         {"sprite:Sprites/Road"}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.ui = c.under;
        list.sprites = c.sprites;
        list.ui.push_back(Box("", panel, 1.0f, true));
        OcclusionCuller culler;
        culler.Cull(list, {540.0f, 960.0f});
        std::vector<std::string> expected = {"solid"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        std::vector<std::string> kept = Names(list);
        // Names lists the interface first; put the panel first for the comparison.
        EXPECT_EQ(kept.size(), expected.size()) << c.what;
        EXPECT_EQ(std::count(kept.begin(), kept.end(), "solid"), 1) << c.what;
        for (const std::string& k : c.kept)
            EXPECT_NE(std::find(kept.begin(), kept.end(), k), kept.end()) << c.what << ": " << k;
    }
}

TEST(OcclusionCullerTest, APanelThatLetsAnythingThroughHidesNothingAndOrderIsKept) {
    const PixelRect panel{100.0f, 100.0f, 300.0f, 200.0f};
    const std::vector<UiDraw> covers = {
        Box("", panel, 0.999f, true),       // nearly opaque
        Box("Sprites/UI/Panel", panel),     // a picture, whose pixels may be see-through
    };
    for (const UiDraw& cover : covers) {
        DrawList list;
        list.ui = {Box("First", {150, 150, 50, 50}), Box("Second", {160, 160, 50, 50}), cover,
                   Box("Above", {170, 170, 50, 50})};
        OcclusionCuller culler;
        culler.Cull(list, {540.0f, 960.0f});
        ASSERT_EQ(list.ui.size(), 4u);
        EXPECT_EQ(PictureNames::Name(list.ui[0].picture), "First");
        EXPECT_EQ(PictureNames::Name(list.ui[1].picture), "Second");
        EXPECT_EQ(PictureNames::Name(list.ui[3].picture), "Above");
    }
    // Above an opaque one only the draws above it and those outside it stay, in their order.
    DrawList list;
    list.ui = {Box("Outside", {0, 0, 50, 50}), Box("Inside", {150, 150, 50, 50}),
               Box("", panel, 1.0f, true), Box("Above", {170, 170, 50, 50})};
    OcclusionCuller culler;
    culler.Cull(list, {540.0f, 960.0f});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Outside", "solid", "Above"}));
}

// What the backend knows of its pictures: "Opaque" paints every pixel, "Band" (a nine-slice
// button) only a band 10 pixels in from its top and bottom edges; the rest lets things through.
class FakeCovers final : public PictureCovers {
public:
    bool PictureOpaque(PictureId p) override { return PictureNames::Name(p) == "Opaque"; }
    bool OpaquePart(PictureId p, const PixelRect& r, PixelRect& part) override {
        if (PictureNames::Name(p) == "Opaque") {
            part = r;
            return true;
        }
        if (PictureNames::Name(p) == "Band") {
            part = {r.x, r.y + 10.0f, r.w, r.h - 20.0f};
            return true;
        }
        return false;
    }
};

TEST(OcclusionCullerTest, OpaquePicturesHideWhatLiesWhollyUnderTheirOpaquePart) {
    const PictureId opaque = PictureNames::Intern("Opaque");
    const PictureId hero = PictureNames::Intern("Hero");
    // The camera of size 5 maps 96 pixels to a world unit, the screen's centre to (0, 0).
    auto sprite = [](PictureId picture, Vec2 pixel, float pixels, float alpha = 1.0f) {
        return SpriteDraw{picture, {(pixel.x - 270.0f) / 96.0f, (480.0f - pixel.y) / 96.0f},
                          {pixels / 96.0f, pixels / 96.0f}, {1.0f, 1.0f, 1.0f, alpha}, false};
    };
    struct Case {
        const char* what;
        std::vector<UiDraw> ui;
        std::vector<SpriteDraw> sprites;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"an icon under an opaque picture",
         {Box("Icon", {150, 150, 50, 50}), Box("Opaque", {100, 100, 300, 200})},
         {},
         {"Opaque"}},
        {"the same picture tinted see-through",
         {Box("Icon", {150, 150, 50, 50}), Box("Opaque", {100, 100, 300, 200}, 0.9f)},
         {},
         {"Icon", "Opaque"}},
        {"icons under a button's opaque band and across its edge",
         {Box("Inside", {150, 115, 50, 50}), Box("Edge", {150, 105, 50, 50}),
          Box("Band", {100.4f, 100.4f, 300, 80})},
         {},
         {"Edge", "Band"}},
        {"a picture the backend knows nothing of",
         {Box("Icon", {150, 150, 50, 50}), Box("Sprites/UI/Panel", {100, 100, 300, 200})},
         {},
         {"Icon", "Sprites/UI/Panel"}},
        {"the world under an opaque picture",
         {Box("Opaque", {100, 100, 300, 200})},
         {sprite(hero, {250, 200}, 60)},
         {"Opaque"}},
        {"a sprite under an opaque sprite drawn after it; one drawn after that stays",
         {},
         {sprite(hero, {250, 500}, 60), sprite(opaque, {250.5f, 500}, 200),
          sprite(hero, {260, 510}, 60)},
         {"sprite:Opaque", "sprite:Hero"}},
        {"a solid sprite hides what it covers, a faded opaque one nothing",
         {},
         {sprite(hero, {100, 100}, 60), sprite(PictureId{}, {100, 100}, 100),
          sprite(hero, {400, 700}, 60), sprite(opaque, {400, 700}, 100, 0.5f)},
         {"sprite:", "sprite:Hero", "sprite:Opaque"}},
    };
    FakeCovers covers;
    for (const Case& c : cases) {
        DrawList list;
        list.ui = c.ui;
        list.sprites = c.sprites;
        OcclusionCuller culler;
        culler.Cull(list, {540.0f, 960.0f}, &covers);
        EXPECT_EQ(Names(list), c.kept) << c.what;
    }
}

}  // namespace
}  // namespace rr
