#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/engine/Engine.hpp"
#include "support/TestGame.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/DevSceneManager.hpp"
#include "scenes/GameComponents.hpp"

namespace rr {
namespace {

using headless::AudioEvent;
using headless::TestGame;

// Counts only Play events of exactly this clip, over the whole log since the game was created;
// other kinds of audio event do not add to it.
int Plays(const TestGame& game, const std::string& clip) {
    return static_cast<int>(std::count_if(
        game.audioLog().begin(), game.audioLog().end(),
        [&](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Play && e.clip == clip; }));
}

TEST(DevSceneManager, TappingTheButtonStrikesAndTheHeroWalksOnAfter) {
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    ScopedServices services({.assets = &assets});
    TestGame game;
    RegisterGameComponents(game.engine());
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
    RegisterGameComponents(game.engine());
    game.Start("stress");
    EXPECT_GE(game.frame().sprites.size(), 300u);
    EXPECT_EQ(game.frame().ui.size(), 20u);
    game.Start("dev");
    game.PressKey(Key::Escape);
    EXPECT_TRUE(game.engine().quitRequested());
}

// A small stress scene whose driver values a case may patch (JSON merge patch).
class DevStressFile : public ::testing::Test {
protected:
    void Start(const Json& patch = Json::object()) {
        Json driver = {{"count", 7},
                       {"seed", 99},
                       {"pictures", {"Sprites/Hero#0", "Sprites/Hero#2"}},
                       {"area", {2, 4}},
                       {"wrap", {3, 5}},
                       {"sizes", {0.1, 0.2}},
                       {"speed", 6},
                       {"tint", {0.5, 0.5}},
                       {"alpha", {0.25, 1}},
                       {"counter", "/Canvas/Counter"},
                       {"counterText", "あと{}ターン"},
                       {"fadeOut", "/Out"},
                       {"fadeIn", "/In"},
                       {"fadeSeconds", 2}};
        driver.merge_patch(patch);
        const Json file = {{"objects",
                            {{{"name", "Driver"}, {"DevStressDriver", driver}},
                             {{"name", "Canvas"},
                              {"Canvas", Json::object()},
                              {"children", {{{"name", "Counter"}, {"Text", Json::object()}}}}},
                             {{"name", "Out"}, {"AudioSource", {{"clip", "Audio/Bgm/Win"}}}},
                             {{"name", "In"}, {"AudioSource", {{"clip", "Audio/Se/Defeat"}}}}}}};
        assets_.Put("Scenes/stress", file.dump());
        // A fresh game each time: one whose scene failed to build keeps the broken scene.
        game_ = std::make_unique<TestGame>();
        RegisterGameComponents(game_->engine());
        game_->Start("stress");
    }
    std::string ErrorOf(const Json& patch) {
        try {
            Start(patch);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    MemoryAssetCatalogue assets_;

    ScopedServices services_{{.assets = &assets_}};
    // Declared last so that the game is destroyed while the services and the catalogue still
    // exist.
    std::unique_ptr<TestGame> game_;
};

TEST_F(DevStressFile, ScattersTheAuthoredSpritesAndWrapsThemAtTheEdges) {
    Start();
    const auto& sprites = game_->frame().sprites;
    ASSERT_EQ(sprites.size(), 7u);
    // One frame has passed: at most speed/60 beyond the area.
    const float moved = 6.0f / 60.0f + 1e-4f;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(i);
        // Pictures are dealt out in turn by index: 0, 2, 4 and 6 get the first, 1, 3 and 5 the
        // second.
        EXPECT_EQ(PictureNames::Name(sprites[i].picture),
                  i % 2 == 0 ? "Sprites/Hero#0" : "Sprites/Hero#2");
        // The area is centred on the origin, so a width of 2 and height of 4 allow 1 and 2 to each
        // side, plus 6/60 = 0.1 for the one frame of movement.
        EXPECT_LE(std::abs(sprites[i].center.x), 1.0f + moved);
        EXPECT_LE(std::abs(sprites[i].center.y), 2.0f + moved);
        EXPECT_GE(sprites[i].size.x, 0.1f);
        EXPECT_LT(sprites[i].size.x, 0.2f);
        // One size is drawn per sprite and used for both sides, so the sprites are square.
        EXPECT_EQ(sprites[i].size.y, sprites[i].size.x);
        EXPECT_FLOAT_EQ(sprites[i].color.g, 0.5f);
        EXPECT_GE(sprites[i].color.a, 0.25f);
    }
    // At 6 units a second every sprite crosses the 3 x 5 wrap area within three seconds.
    game_->Advance(3.0f);
    for (const SpriteDraw& s : game_->frame().sprites) {
        // Half of the 3 x 5 wrap area, again with one frame of movement as slack, because a sprite
        // may be drawn just past the edge.
        EXPECT_LE(std::abs(s.center.x), 1.5f + moved);
        EXPECT_LE(std::abs(s.center.y), 2.5f + moved);
    }
    EXPECT_TRUE(game_->ShowsText("あと3ターン"));
}

TEST_F(DevStressFile, BadValuesAreErrorsNamingTheMember) {
    struct Case {
        const char* patch;
        const char* message;
    };
    const Case cases[] = {
        {R"({"counterText": "あとターン"})",
         "field \"objects[0].DevStressDriver.counterText\": expected \"{}\" where the number goes"},
        {R"({"pictures": []})", "field \"objects[0].DevStressDriver.pictures\": expected at least one"},
        {R"({"sizes": [0.5, 0.1]})", "field \"objects[0].DevStressDriver.sizes\": expected [min, max]"},
        {R"({"fadeSeconds": 0})",
         "field \"objects[0].DevStressDriver.fadeSeconds\": expected a number above 0"},
        {R"({"wrap": [0, 5]})", "field \"objects[0].DevStressDriver.wrap\": expected a width and a height"},
        {R"({"count": -1})", "field \"objects[0].DevStressDriver.count\": expected a count"},
        {R"({"counter": "/Out"})", "field \"objects[0].DevStressDriver.counter\": \"Out\" has no Text"},
        {R"({"speeed": 1})", "field \"objects[0].DevStressDriver.speeed\": unknown member"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(Json::parse(c.patch));
        EXPECT_NE(message.find(c.message), std::string::npos)
            << c.patch << "\n  raised: " << message;
    }
}

}  // namespace
}  // namespace rr
