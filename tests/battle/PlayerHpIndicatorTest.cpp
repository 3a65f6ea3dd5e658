#include "battle/PlayerHpIndicator.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "battle/PlayerViewModel.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Slider.hpp"

namespace rr {
namespace {

TEST(PlayerHpIndicatorTest, MovesToTheTopLevelInPlaceAndFollowsTheHitPoints) {
    headless::TestGame game;
    PlayerHpIndicator* indicator = nullptr;
    AnimatingIndicator* bar = nullptr;
    game.Start("hp", [&](Scene& scene) {
        GameObject& canvas = scene.CreateWidget("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& o = scene.CreateWidget("HeroHp", &canvas);
        bar = &o.AddComponent<AnimatingIndicator>();
        bar->frontSlider = &scene.CreateWidget("Front", &o).AddComponent<Slider>();
        indicator = &o.AddComponent<PlayerHpIndicator>();
        indicator->hpIndicator = bar;
    });
    // Read while the canvas is still the parent; SetData clears the parent, and the world position
    // must come through that unchanged.
    const Vec3 before = indicator->transform().position();
    const BattleParameter p(40, 1, 1, 1, 1);
    auto hero = std::make_shared<PlayerViewModel>(
        PlayerData(1, "レン", LevelData::FromLevel(2), p, p, "Sprites/Hero#0", "Animations/Hero"));
    indicator->SetData(hero);
    EXPECT_EQ(indicator->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(indicator->transform().position().x, before.x);
    EXPECT_FLOAT_EQ(indicator->transform().position().y, before.y);

    game.Advance(0.2f);
    EXPECT_FLOAT_EQ(bar->frontSlider->value(), 1.0f);
    // 40 - 30 leaves 10 of 40 hit points, so the slider must end at 0.25.
    hero->AddDamage(30);
    game.Advance(0.2f);
    EXPECT_FLOAT_EQ(bar->frontSlider->value(), 0.25f);
}

}  // namespace
}  // namespace rr
