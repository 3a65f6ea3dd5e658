#include "platform/animation/Animator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/AnimationController.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"

namespace rr {
namespace {

using headless::TestGame;

// Default lasts 2 / 4 = 0.5 s before it loops and Attack lasts 3 / 12 = 0.25 s. The tests count
// frames from these numbers, so a changed rate or frame list moves the pictures they expect.
constexpr const char* kHero = R"({"defaultState":"Default","states":{
  "Default":{"frames":["Sprites/Hero#0","Sprites/Hero#1"],"frameRate":4,"loop":true},
  "Attack":{"frames":["Sprites/Hero#2","Sprites/Hero#3","Sprites/Hero#4"],"frameRate":12,"loop":false}}})";

struct AnimatorFixture : ::testing::Test {
    TestGame game;
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
    void SetUp() override {
        // Start runs the builder and one frame before it returns, so both pointers are set when a
        // test body begins.
        game.Start("s", [this](Scene& s) {
            GameObject& hero = s.CreateObject("hero");
            sprite = &hero.AddComponent<SpriteRenderer>();
            animator = &hero.AddComponent<Animator>();
            animator->SetController(AnimationController::Parse(kHero, "Animations/Hero.json"));
        });
    }
    std::string Picture() const { return PictureNames::Name(sprite->picture); }
};

TEST_F(AnimatorFixture, FramesChangeAtTheirTimesAndLoop) {
    // Played at the scene's first frame; frame i shows from i / 4 s on.
    EXPECT_EQ(animator->currentState(), "Default");
    struct Step {
        int frames;
        const char* picture;
    };
    // The first entry is 13, not 14, because Start has already run one frame. At frame 15 the
    // index is 15 / 60 * 4 = 1, and at frame 30 it is 2, which wraps to 0.
    const Step steps[] = {{13, "Sprites/Hero#0"},
                          {1, "Sprites/Hero#1"},
                          {14, "Sprites/Hero#1"},
                          {1, "Sprites/Hero#0"}};
    // after 14, 15, 29, 30 frames: 0.233 s, 0.25 s, 0.483 s, 0.5 s
    for (const Step& s : steps) {
        game.Step(s.frames);
        EXPECT_EQ(Picture(), s.picture) << animator->stateTime();
    }
}

TEST_F(AnimatorFixture, PlayRestartsAndANonLoopingStateHoldsItsLastFrame) {
    animator->Play("Attack");
    EXPECT_EQ(Picture(), "Sprites/Hero#2");  // at once
    game.Step(5);
    EXPECT_EQ(Picture(), "Sprites/Hero#3");  // 5/60 s = 1 frame at 12 fps
    // 65 frames in total give index 65 / 60 * 12 = 13, which is held at the last index, 2.
    game.Step(60);
    EXPECT_EQ(Picture(), "Sprites/Hero#4");
    animator->Play("Attack");
    EXPECT_EQ(Picture(), "Sprites/Hero#2");
    animator->speed = 2.0f;
    // At double speed 5 frames count as 10 / 60 s, which is index 2; at normal speed they reach
    // only index 1, as above.
    game.Step(5);
    EXPECT_EQ(Picture(), "Sprites/Hero#4");
    EXPECT_THROW(animator->Play("Jump"), std::invalid_argument);
}

TEST_F(AnimatorFixture, FloatParametersAreKept) {
    EXPECT_FLOAT_EQ(animator->GetFloat("HpRate"), 0.0f);
    animator->SetFloat("HpRate", 0.2f);
    animator->SetFloat("HpRate", 0.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("HpRate"), 0.4f);
}

TEST(AnimationControllerTest, MalformedControllersNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"[1]", "the document"},
        {R"({"states":{}})", "defaultState"},
        {R"({"defaultState":"A","states":{}})", "states"},
        {R"({"defaultState":"A","states":{"A":{"frames":[],"frameRate":4,"loop":true}}})",
         "states.A.frames"},
        {R"({"defaultState":"A","states":{"A":{"frames":["x",3],"frameRate":4,"loop":true}}})",
         "states.A.frames[1]"},
        {R"({"defaultState":"A","states":{"A":{"frames":["x"],"frameRate":0,"loop":true}}})",
         "states.A.frameRate"},
        {R"({"defaultState":"A","states":{"A":{"frames":["x"],"frameRate":4}}})", "states.A.loop"},
        {R"({"defaultState":"B","states":{"A":{"frames":["x"],"frameRate":4,"loop":true}}})",
         "defaultState"},
        {"{", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            AnimationController::Parse(c.json, "Animations/Bad.json");
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // rfind from position 0 can match only at the start, so the message has to begin with
            // the source name.
            EXPECT_EQ(what.rfind("Animations/Bad.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

TEST(AnimationControllerTest, LoadsFromTheCatalogue) {
    MemoryAssetCatalogue assets;
    assets.Put("Animations/Hero", kHero);
    // Load is given only a name and gets the catalogue from the services, so they must be set up
    // first. The catalogue is declared before them and so outlives them.
    ScopedServices services({.assets = &assets});
    EXPECT_THROW(AnimationController::Load("Animations/Missing"), AssetNotFoundError);
    auto c = AnimationController::Load("Animations/Hero");
    ASSERT_NE(c->Find("Attack"), nullptr);
    EXPECT_EQ(c->Find("Attack")->frames.size(), 3u);
    EXPECT_FALSE(c->Find("Attack")->loop);
    EXPECT_FLOAT_EQ(c->Find("Attack")->frameRate, 12.0f);
    EXPECT_EQ(c->source(), assets.FileName("Animations/Hero"));
}

}  // namespace
}  // namespace rr
