// Where the fight stands on the screen: every enemy look, at the camera size it is fought at,
// drawn whole between the enemy's status panel and the hero's, on the screen shapes a phone or
// a desktop window has; and nothing left drawn over the enemy panel's place once it has faded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattleTestScene.hpp"
#include "battle/BattleBackdrop.hpp"
#include "battle/BattleCamera.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/EnemyViewModel.hpp"
#include "content/EnemyLookAsset.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/services/AssetCatalogue.hpp"

namespace rr {
namespace {

struct ScreenShape {
    const char* name;
    Vec2 size;
};

const ScreenShape kScreens[] = {
    {"9:16", {540.0f, 960.0f}},
    {"9:19.5", {540.0f, 1170.0f}},
    {"3:4", {900.0f, 1200.0f}},
    {"16:9 landscape", {1280.0f, 720.0f}},
};

// A world quad seen through the camera, in window pixels (y down).
struct ScreenBox {
    float left, top, right, bottom;
};

ScreenBox SeenThrough(const Camera& camera, Vec2 center, Vec2 size) {
    const Vec2 a = camera.WorldToScreenPoint(
        Vec3{center.x - size.x * 0.5f, center.y + size.y * 0.5f, 0.0f});
    const Vec2 b = camera.WorldToScreenPoint(
        Vec3{center.x + size.x * 0.5f, center.y - size.y * 0.5f, 0.0f});
    return {a.x, a.y, b.x, b.y};
}

PixelRect PanelRect(Scene& scene, const char* path) {
    return scene.Get<RectTransform>(path).ScreenRect();
}

std::vector<std::string> EveryLookPath(const AssetCatalogue& assets) {
    std::vector<std::string> paths;
    for (const char* folder : {"GameData/EnemyLook", "GameData/Debug/EnemyLook"}) {
        for (const std::string& name : assets.List(folder)) {
            std::string path = name;
            if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
                path.resize(path.size() - 5);
            paths.push_back(path);
        }
    }
    return paths;
}

TEST(BattleFramingTest, EveryEnemyLookStandsWholeBetweenThePanelsOnEveryScreen) {
    std::set<CameraSize> sizesSeen;
    for (const ScreenShape& shape : kScreens) {
        SCOPED_TRACE(shape.name);
        test::BattleTestScene t(shape.size);
        t.Build(test::Variant::Debug);
        Scene& scene = t.game.scene();
        auto& camera = t.game.Find<Camera>();
        auto& rig = t.game.Find<BattleCamera>();
        EnemyBehaviour& enemy = *t.layout.enemy;

        const std::vector<std::string> looks = EveryLookPath(t.catalogue());
        ASSERT_GT(looks.size(), 20u);
        for (const std::string& path : looks) {
            SCOPED_TRACE(path);
            const EnemyLook look = EnemyLookAsset::Read(path).Data();
            sizesSeen.insert(look.CameraSize());
            enemy.SetViewModel(std::make_shared<EnemyViewModel>(
                EnemyData(1, 10.0f, BattleParameter(10, 0, 0, 0, 0), look)));
            rig.Change(look.CameraSize());
            t.game.Step();

            const PixelRect enemyPanel = PanelRect(scene, "Canvas/EnemyStatus");
            const PixelRect heroPanel = PanelRect(scene, "Canvas/PlayerStatus");
            const float freeTop = enemyPanel.y + enemyPanel.h;
            const float freeBottom = heroPanel.y;

            const SpriteRenderer& sprite = *enemy.EnemySprite();
            const Vec3 at = sprite.transform().position();
            const ScreenBox resting = SeenThrough(camera, {at.x, at.y}, sprite.size);
            // A hit lifts the enemy by the flinch's rise; at ten taps a second it is lifted
            // most of the time, so the head must stay clear then too.
            const ScreenBox flinched =
                SeenThrough(camera, {at.x, at.y + EnemyBehaviour::HitPunch.y}, sprite.size);
            EXPECT_GE(flinched.top, freeTop) << "head under the enemy panel";
            EXPECT_LE(resting.bottom, freeBottom) << "feet under the hero panel";
            EXPECT_GE(resting.left, 0.0f);
            EXPECT_LE(resting.right, shape.size.x);

            // The hero beside it, at the same framing, where it stands and where it strikes.
            const SpriteRenderer& hero = *t.layout.player->gameObject().GetComponent<SpriteRenderer>();
            const Vec3 heroAt = hero.transform().position();
            const Vec3 strikeAt = scene.Find("AttackTarget")->transform().position();
            for (const Vec3 p : {heroAt, strikeAt}) {
                const ScreenBox box = SeenThrough(camera, {p.x, p.y}, hero.size);
                EXPECT_GE(box.top, freeTop) << "hero under the enemy panel";
                EXPECT_LE(box.bottom, freeBottom) << "hero under his own panel";
            }
        }
    }
    EXPECT_EQ(sizesSeen.size(), 3u) << "every camera size is fought at by some look";
}

// After a kill the panel fades out and the walk to the next enemy begins; for that whole walk
// nothing of the panel (its bars' trailing parts included) may still be drawn where it was.
TEST(BattleFramingTest, NothingStaysWhereTheEnemyPanelWasAfterAKill) {
    for (const ScreenShape& shape : {kScreens[0], kScreens[1]}) {
        SCOPED_TRACE(shape.name);
        test::BattleTestScene t(shape.size);
        t.Build(test::Variant::Debug);
        t.StartQuest(test::TestHero(100, 1000),
                     test::TestQuest({{.maxHp = 30, .duration = 100.0f},
                                      {.maxHp = 30, .duration = 100.0f}}));
        t.game.Advance(1.0f);
        t.game.TapButton(*t.layout.attackButton);
        const PixelRect panel = PanelRect(t.game.scene(), "Canvas/EnemyStatus");
        // The panel starts fading 0.5 s after the kill and is gone 0.5 s later; the next enemy
        // arrives 2.25 s after the kill.
        t.game.Advance(1.1f);
        for (int frame = 0; frame < 60; ++frame) {
            for (const UiDraw& item : t.game.frame().ui) {
                if (item.color.a <= 0.0f)
                    continue;
                const bool inside = item.rect.x < panel.x + panel.w &&
                                    item.rect.x + item.rect.w > panel.x &&
                                    item.rect.y < panel.y + panel.h &&
                                    item.rect.y + item.rect.h > panel.y;
                EXPECT_FALSE(inside && item.kind == UiDrawKind::Image)
                    << "an image of " << item.rect.w << "x" << item.rect.h << " at "
                    << item.rect.x << "," << item.rect.y << " with alpha " << item.color.a;
            }
            t.game.Step();
        }
    }
}

// A small piece of scenery (a moon, a cloud) partly under the enemy panel pops into view, or
// shows as a stray sliver, whenever the panel fades out after a kill: each one stays clear of
// the panel's place. Only the layers as wide as the screen (sky, hills, field) pass behind it.
TEST(BattleFramingTest, NoSmallPieceOfSceneryHidesUnderTheEnemyPanel) {
    test::BattleTestScene t(kScreens[0].size);
    t.Build(test::Variant::Debug);
    Scene& scene = t.game.scene();
    auto& backdrop = t.game.Find<BattleBackdrop>();
    auto& camera = t.game.Find<Camera>();
    ASSERT_FALSE(backdrop.sceneries.empty());
    for (const BattleBackdrop::Scenery& s : backdrop.sceneries) {
        SCOPED_TRACE(s.scenery);
        backdrop.ShowFor(s.road);
        t.game.Step();
        const PixelRect panel = PanelRect(scene, "Canvas/EnemyStatus");
        const GameObject& group = scene.GetObject("CameraRig/Main Camera/Backdrop/" + s.scenery);
        for (const SpriteRenderer* piece : group.GetComponentsInChildren<SpriteRenderer>()) {
            const Vec3 at = piece->transform().position();
            const Vec3 scale = piece->transform().lossyScale();
            const ScreenBox box = SeenThrough(
                camera, {at.x, at.y}, {piece->size.x * scale.x, piece->size.y * scale.y});
            if (box.right - box.left >= kScreens[0].size.x)
                continue;  // a layer across the whole screen
            const bool under = box.left < panel.x + panel.w && box.right > panel.x &&
                               box.top < panel.y + panel.h && box.bottom > panel.y;
            EXPECT_FALSE(under) << piece->gameObject().name() << " at " << box.left << ","
                                << box.top << " to " << box.right << "," << box.bottom;
        }
    }
}

}  // namespace
}  // namespace rr
