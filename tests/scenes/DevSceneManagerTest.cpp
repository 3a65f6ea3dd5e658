#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/headless/TestGame.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/DevSceneManager.hpp"

namespace rr {
namespace {

using headless::AudioEvent;
using headless::TestGame;

int Plays(const TestGame& game, const std::string& clip) {
    return static_cast<int>(std::count_if(
        game.audioLog().begin(), game.audioLog().end(),
        [&](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Play && e.clip == clip; }));
}

TEST(DevSceneManager, TappingTheButtonStrikesAndTheHeroWalksOnAfter) {
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    ScopedServices services({.assets = &assets});
    TestGame game;
    DevSceneManager::Register(game.engine());
    game.Start("dev");
    EXPECT_EQ(Plays(game, "Audio/Bgm/Battle"), 1);
    EXPECT_EQ(game.Get<Animator>("Hero").currentState(), "Walk");
    EXPECT_TRUE(game.ShowsText("ドラゴン襲来まで、あと3ターン！"));
    EXPECT_TRUE(game.ShowsText("こうげき 0 回"));

    game.TapButton(game.Get<Button>("AttackButton"));
    EXPECT_EQ(game.Get<Animator>("Hero").currentState(), "Attack");
    EXPECT_EQ(game.Get<Animator>("Slime").currentState(), "Hit");
    EXPECT_EQ(Plays(game, "Audio/Se/Attack"), 1);
    game.Step();
    EXPECT_TRUE(game.ShowsText("こうげき 1 回"));

    game.Advance(0.4f);
    EXPECT_EQ(game.Get<Animator>("Hero").currentState(), "Walk");
    EXPECT_EQ(game.Get<Animator>("Slime").currentState(), "Default");
    game.Advance(4.0f);
    EXPECT_TRUE(game.ShowsText("あと2ターン！"));
}

TEST(DevSceneManager, BackKeyQuitsAndStressSceneDrawsItsLoad) {
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    ScopedServices services({.assets = &assets});
    TestGame game;
    DevSceneManager::Register(game.engine());
    game.Start("stress");
    EXPECT_GE(game.frame().sprites.size(), 300u);
    EXPECT_EQ(game.frame().ui.size(), 20u);
    game.Start("dev");
    game.PressKey(Key::Escape);
    EXPECT_TRUE(game.engine().quitRequested());
}

}  // namespace
}  // namespace rr
