// How the stories stage the figures: the dark cover that the death, the revival, the game-over
// story and the farewell story fade in lies over the world (sky, hills, road) but under the
// figures, so the fallen hero, the enemy, the hero's soul and the goddess stay in sight. Read
// from the frame the headless backend draws, with the cover made opaque.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/engine/DrawList.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Text.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/DialogueWindowView.hpp"
#include "scenes/EndingSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "scenes/OpeningPhase0Manager.hpp"
#include "support/OverlayAssetCatalogue.hpp"

namespace rr {
namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The battle stage as the battle and both tutorial scenes place it, with an enemy standing.
Json BattleStageScene() {
    return {{"objects",
             Json::array({
                 {{"include", "Prefabs/BattleStage"},
                  {"overrides",
                   {{"Player", {{"Animator", {{"controller", "Animations/Hero"}}}}},
                    {"Enemy/EnemySprite",
                     {{"SpriteRenderer", {{"picture", "Sprites/Enemies/Slime#0"}}}}}}}},
                 {{"include", "Prefabs/GameOverStory"}},
             })}};
}

class StoryStagingTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        game.AddScene("main", [](Scene&) {});
    }
};

TEST_F(StoryStagingTest, TheDarkCoverHidesTheWorldButNotTheFigures) {
    struct Case {
        const char* name;
        const char* scene;  // a scene of the shipped assets, or the battle stage if empty
        const char* cover;
        // Pictures that must stay in sight in front of the cover, by their beginning.
        std::vector<const char*> figures;
    };
    const Case cases[] = {
        {"battle stage", "", "CameraRig/Main Camera/BlackIntermediateCover",
         {"Sprites/Hero#", "Sprites/Enemies/Slime#", "Sprites/Goddess#"}},
        {"ending", "ending", "BlackIntermediateCover", {"Sprites/Hero#", "Sprites/Goddess#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string scene = c.scene;
        if (scene.empty()) {
            scene = "staging_test";
            assets.Put("Scenes/" + scene, BattleStageScene().dump());
            game.AddScene(scene, SceneFile::Builder(scene));
        }
        game.Start(scene);
        // The order of the draws is what is checked: the world the cover hides stays listed.
        game.engine().renderer().cullHidden = false;
        game.Step();
        // Everything that can be seen, seen at once: the cover black, the soul and the goddess
        // at full strength.
        game.scene().Get<SpriteRenderer>(c.cover).color = Color{0.0f, 0.0f, 0.0f, 1.0f};
        for (SpriteRenderer* sprite : game.scene().FindObjectsOfType<SpriteRenderer>()) {
            if (StartsWith(PictureNames::Name(sprite->picture), "Sprites/Goddess#") ||
                StartsWith(PictureNames::Name(sprite->picture), "Sprites/Hero#"))
                sprite->color.a = 1.0f;
        }
        game.Step();

        const std::vector<SpriteDraw>& sprites = game.frame().sprites;
        int cover = -1;
        for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
            if (sprites[i].size.x >= 50.0f && sprites[i].color.a == 1.0f &&
                sprites[i].color.r == 0.0f)
                cover = i;
        }
        ASSERT_GE(cover, 0) << "the cover is drawn";
        int world = 0;
        for (int i = 0; i < cover; ++i) {
            const std::string& picture = PictureNames::Name(sprites[i].picture);
            if (StartsWith(picture, "Sprites/Backdrop/") || StartsWith(picture, "Sprites/Roads/"))
                ++world;
            for (const char* figure : c.figures)
                EXPECT_FALSE(StartsWith(picture, figure)) << picture << " is drawn under the cover";
        }
        EXPECT_GT(world, 0) << "the world is drawn first, under the cover";
        for (const char* figure : c.figures) {
            bool inFront = false;
            for (int i = cover + 1; i < static_cast<int>(sprites.size()); ++i)
                inFront = inFront || StartsWith(PictureNames::Name(sprites[i].picture), figure);
            EXPECT_TRUE(inFront) << figure << " is in sight in front of the cover";
        }
        for (int i = cover + 1; i < static_cast<int>(sprites.size()); ++i) {
            const std::string& picture = PictureNames::Name(sprites[i].picture);
            EXPECT_FALSE(StartsWith(picture, "Sprites/Backdrop/") ||
                         StartsWith(picture, "Sprites/Roads/"))
                << picture << " shows through the dark";
        }
    }
}

// Wherever the goddess speaks, her words stand in one window with her name: the tutorial and
// her comments, the revival's lines, the game-over story and the farewell. A line typed while
// her figure is away (the narrator's closing lines) stands without her name.
TEST_F(StoryStagingTest, TheGoddessSpeaksInOneWindowWithHerName) {
    struct Case {
        const char* name;
        const char* scene;  // a shipped scene, or the battle stage if empty
        const char* label;
        const char* speaker;  // her figure, if the scene shows one
    };
    const Case cases[] = {
        {"game-over story", "", "GameOverStory/Message", "GameOverGoddess"},
        {"revival lines", "", "Canvas/MessageText", nullptr},
        {"farewell", "ending", "Canvas/MessageText", "Goddess"},
        {"tutorial and comments", "opening0", "StoryCanvas/Message", nullptr},
    };
    SaveDataUtility::PutSaveData(SaveDataUtility::CreateInitialSaveData("user-1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string scene = c.scene;
        if (scene.empty()) {
            scene = "staging_window_test";
            assets.Put("Scenes/" + scene, BattleStageScene().dump());
            game.AddScene(scene, SceneFile::Builder(scene));
        }
        game.Start(scene);
        game.Step();
        Text& label = game.scene().Get<Text>(c.label);
        SpriteRenderer* speaker =
            c.speaker != nullptr ? &game.scene().Get<SpriteRenderer>(c.speaker) : nullptr;
        const DialogueWindowView* window = nullptr;
        for (DialogueWindowView* view : game.scene().FindObjectsOfType<DialogueWindowView>())
            window = view->label == &label ? view : window;
        ASSERT_NE(window, nullptr) << "her lines have a window";
        EXPECT_FALSE(game.ShowsText("女神")) << "no window while nobody speaks";

        if (speaker != nullptr)
            speaker->color.a = 1.0f;
        label.text = "勇者よ";
        game.Step();
        EXPECT_TRUE(window->Shown());
        EXPECT_TRUE(game.ShowsText("女神")) << "her name is on the window";

        label.text.clear();  // between two of her lines
        game.Advance(0.1f);
        EXPECT_TRUE(game.ShowsText("女神")) << "the window does not blink between her lines";
        game.Advance(0.5f);
        EXPECT_FALSE(game.ShowsText("女神")) << "the window goes when she has spoken";

        if (speaker != nullptr) {
            speaker->color.a = 0.0f;
            label.text = "こうして勇者は";
            game.Step();
            EXPECT_FALSE(game.ShowsText("女神")) << "the narrator's line is not hers";
            EXPECT_TRUE(game.ShowsText("こうして勇者は"));
        }
    }
}

}  // namespace
}  // namespace rr
