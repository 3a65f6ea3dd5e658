// The scene "ending" as the game builds it, on the headless backend: the credits block by block
// to the battle music, the title, the review prompt once per installation, and the return to
// "main" (a stand-in registered here: an empty scene, only so that the ending has somewhere to
// go). Music, stores and loads are read back from the trace.

#include "scenes/EndingSceneManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "save/SocialMediaUtility.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

constexpr const char* kPackage = "com.rebirthroad.game";
constexpr const char* kStoreUrl = "market://details?id=com.rebirthroad.game";
constexpr const char* kCredits = "Canvas/CreditsBackground";

class EndingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.trace().SetClock([this] { return game.time(); });
        EndingSceneManager::Register(game.engine());
        game.AddScene("main", [](Scene&) {});
    }
    void TearDown() override { trace.trace().SetClock(nullptr); }

    // The shipped scene with its Ending1Controller's credit list replaced.
    void WithCredits(const std::vector<std::string>& blocks) {
        Json scene = Json::parse(files.LoadText("Scenes/ending"));
        for (Json& object : scene.at("objects")) {
            if (object.contains("Ending1Controller")) {
                Json list = Json::array();
                for (const std::string& b : blocks)
                    list.push_back(std::string("/") + kCredits + "/" + b);
                object["Ending1Controller"]["creditViewList"] = list;
            }
        }
        assets.Put("Scenes/ending", scene.dump());
    }

    // Starts the ending and runs it until the credits' background shows; returns that time.
    double RunToCredits() {
        game.Start("ending");
        EXPECT_TRUE(game.RunUntil([&] { return Object(kCredits).activeSelf(); }, 300.0f));
        return game.time();
    }
    // Runs until the review prompt shows and has faded in.
    void RunToPrompt() {
        RunToCredits();
        ASSERT_TRUE(
            game.RunUntil([&] { return Object("Canvas/ReviewView").activeSelf(); }, 200.0f));
        game.Advance(0.6f);
        ASSERT_FLOAT_EQ(Group("Canvas/ReviewView").alpha, 1.0f);
    }

    GameObject& Object(const std::string& path) const { return game.scene().GetObject(path); }
    WidgetGroup& Group(const std::string& path) const {
        return game.scene().Get<WidgetGroup>(path);
    }
    Text& Label(const std::string& path) const { return game.scene().Get<Text>(path); }
    Button& PromptButton(const char* name) const {
        return game.scene().Get<Button>(std::string("Canvas/ReviewView/") + name);
    }
    std::vector<Json> Stores() const { return trace.Events("store"); }
    int MainLoads() const {
        int n = 0;
        for (const Json& s : trace.Events("scene"))
            n += s.at("name") == "main" ? 1 : 0;
        return n;
    }

    headless::TestGame game;
    FileAssetCatalogue files{RR_ASSETS_DIR};
    test::OverlayAssetCatalogue assets{files};
    MemoryPreferenceStore preferences;
    LocalApplicationService app{"Android", kPackage};
    ScopedServices services{{.preferences = &preferences, .assets = &assets, .application = &app}};
    test::TraceFile trace;
};

TEST_F(EndingSceneTest, CreditsPlayBlockByBlockToTheBattleMusicThenTheTitle) {
    const double credits = RunToCredits();
    const std::vector<Json> music = trace.Events("music");
    ASSERT_GE(music.size(), 3u);
    EXPECT_EQ(music.back(), (Json{{"name", "Battle"}}));
    EXPECT_EQ(music[music.size() - 2], (Json{{"fade", "out"}}));
    EXPECT_EQ(music.front(), (Json{{"name", "Main"}}));

    // The first block: heading after 5.5 s, rising for 1 s; names 1 s later; fade from 11.5 s.
    Text& heading = Label(std::string(kCredits) + "/Credit1/Title");
    Text& name = Label(std::string(kCredits) + "/Credit1/Name1");
    const float rest = heading.transform().position().y;
    game.Advance(5.4f);
    EXPECT_FLOAT_EQ(heading.color.a, 0.0f);
    game.Advance(0.2f);
    EXPECT_GT(heading.color.a, 0.0f);
    EXPECT_LT(heading.transform().position().y, rest);  // below its place, rising
    game.Advance(1.0f);
    EXPECT_FLOAT_EQ(heading.color.a, 1.0f);
    EXPECT_FLOAT_EQ(heading.transform().position().y, rest);
    EXPECT_FLOAT_EQ(name.color.a, 0.0f);
    EXPECT_TRUE(game.ShowsText("ゲームデザイン"));
    game.Advance(1.0f);  // 7.6 s
    EXPECT_GT(name.color.a, 0.0f);
    game.Advance(3.8f);  // 11.4 s: still held
    EXPECT_TRUE(game.ShowsText("Rebirth Road 開発チーム"));
    EXPECT_FLOAT_EQ(Group(std::string(kCredits) + "/Credit1").alpha, 1.0f);
    game.Advance(1.2f);  // 12.6 s: faded out
    EXPECT_FLOAT_EQ(Group(std::string(kCredits) + "/Credit1").alpha, 0.0f);
    EXPECT_FALSE(game.ShowsText("ゲームデザイン"));

    // Eight blocks of 7.5 s after the 5 s background: the title view shows at 65 s, not before
    // (less a frame for each of the two waited tweens of a block, which start on their frame).
    GameObject& title = Object(std::string(kCredits) + "/TitleView");
    while (game.time() - credits < 64.5)
        game.Step();
    EXPECT_FALSE(title.activeSelf());
    EXPECT_TRUE(game.ShowsText("ありがとうございました"));
    game.Advance(0.5f);
    EXPECT_TRUE(title.activeSelf());
    game.Advance(2.0f);
    EXPECT_TRUE(game.ShowsText("Rebirth Road"));
    EXPECT_TRUE(game.ShowsText("何度倒れても、道は続く"));
    // Nothing of the credits or the title is stored.
    EXPECT_TRUE(Stores().empty());
}

TEST_F(EndingSceneTest, CreditListEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> blocks;
        float titleAfter;  // seconds from the credits' start
    };
    const std::vector<Case> cases = {
        {"no blocks: the title right after the background", {}, 5.0f},
        {"a heading without names, held alone", {"Credit8"}, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WithCredits(c.blocks);
        const double credits = RunToCredits();
        GameObject& title = Object(std::string(kCredits) + "/TitleView");
        while (game.time() - credits < c.titleAfter - 0.1)
            game.Step();
        EXPECT_FALSE(title.activeSelf());
        if (!c.blocks.empty()) {
            EXPECT_TRUE(game.ShowsText("遊んでくれたあなたへ"));
            EXPECT_TRUE(Label(std::string(kCredits) + "/Credit8/Title").color.a > 0.99f);
        }
        game.Advance(0.2f);
        EXPECT_TRUE(title.activeSelf());
    }
}

TEST_F(EndingSceneTest, TheReviewIsAskedOncePerInstallation) {
    struct Case {
        const char* what;
        bool reviewedBefore;
        const char* tap;  // the button tapped, or null
        bool opensStore;
    };
    const std::vector<Case> cases = {
        {"first ending, yes", false, "YesButton", true},
        {"first ending, no", false, "NoButton", false},
        {"a later ending skips the prompt", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preferences = MemoryPreferenceStore();
        if (c.reviewedBefore)
            SocialMediaUtility::SetReviewed();
        const std::size_t storesBefore = Stores().size();
        const std::size_t urlsBefore = app.OpenedUrls().size();
        const int loadsBefore = MainLoads();
        if (c.tap == nullptr) {
            RunToCredits();
            GameObject& title = Object(std::string(kCredits) + "/TitleView");
            ASSERT_TRUE(game.RunUntil([&] { return title.activeSelf(); }, 100.0f));
            // The title: 1 s, 1 s, a 5 s hold; its fade begins, the music fades, "main" 1 s later.
            game.Advance(7.0f);
            EXPECT_EQ(game.scene().name(), "ending");
            ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "main"; }, 1.2f));
            EXPECT_EQ(trace.Events("music").back(), (Json{{"fade", "out"}}));
            EXPECT_EQ(Stores().size(), storesBefore);
        } else {
            RunToPrompt();
            EXPECT_TRUE(game.ShowsText("レビュー"));
            game.Advance(3.0f);  // the scene waits for an answer
            EXPECT_EQ(game.scene().name(), "ending");
            EXPECT_FALSE(SocialMediaUtility::IsReviewed());
            game.TapButton(PromptButton(c.tap));
            EXPECT_TRUE(SocialMediaUtility::IsReviewed());
            const std::vector<Json> stores = Stores();
            ASSERT_EQ(stores.size(), storesBefore + 1);
            EXPECT_EQ(stores.back(), (Json{{"key", "HasReviewed"}, {"value", "True"}}));
            game.Advance(0.9f);
            EXPECT_EQ(game.scene().name(), "ending");
            ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "main"; }, 0.3f));
        }
        EXPECT_EQ(MainLoads(), loadsBefore + 1);
        const std::vector<std::string> opened(app.OpenedUrls().begin() + urlsBefore,
                                              app.OpenedUrls().end());
        EXPECT_EQ(opened,
                  c.opensStore ? std::vector<std::string>{kStoreUrl} : std::vector<std::string>{});
    }
}

TEST_F(EndingSceneTest, ThePromptTakesOnlyItsFirstAnswer) {
    struct Case {
        const char* first;
        const char* second;
        bool opensStore;
    };
    const std::vector<Case> cases = {
        {"YesButton", "NoButton", true},
        {"NoButton", "YesButton", false},
        {"YesButton", "YesButton", true},
        {"NoButton", "NoButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        preferences = MemoryPreferenceStore();
        const std::size_t urlsBefore = app.OpenedUrls().size();
        const int loadsBefore = MainLoads();
        RunToPrompt();
        const std::size_t storesBefore = Stores().size();
        const std::size_t musicBefore = trace.Events("music").size();
        game.TapButton(PromptButton(c.first));
        game.TapButton(PromptButton(c.second));
        game.Advance(0.5f);
        game.TapButton(PromptButton(c.second));
        ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "main"; }, 1.0f));
        game.Advance(1.5f);
        EXPECT_EQ(Stores().size(), storesBefore + 1);
        EXPECT_EQ(trace.Events("music").size(), musicBefore + 1);  // one fade-out
        EXPECT_EQ(MainLoads(), loadsBefore + 1);
        EXPECT_EQ(app.OpenedUrls().size() - urlsBefore, c.opensStore ? 1u : 0u);
    }
}

}  // namespace
}  // namespace rr
