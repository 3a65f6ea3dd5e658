// The scene "ending" as the game builds it, on the headless backend: the credits block by block
// to the battle music, the title, the review prompt once per installation, and the return to
// "main" (a stand-in registered here: an empty scene, only so that the ending has somewhere to
// go). Music, stores and loads are read back from the trace.

#include "scenes/EndingSceneManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

#include <fstream>

#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "save/SocialMediaUtility.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TraceFile.hpp"
#include "scenes/GameComponents.hpp"

namespace rr {
namespace {

constexpr const char* kPackage = "com.rebirthroad.game";
constexpr const char* kStoreUrl = "market://details?id=com.rebirthroad.game";
constexpr const char* kCredits = "Canvas/CreditsBackground";
// Ten UTF-16 code units: one second of typing at 0.1 s a unit.
constexpr const char* kTen = "一二三四五六七八九十";
constexpr const char* kMessageA = "あいうえおかきくけこ";
constexpr const char* kMessageB = "さしすせそたちつてと";
constexpr double kFrame = 1.0 / 60.0;
// Every time below is a whole number of 1/60 s frames, so what is due at t happens on the frame
// at t exactly; this only absorbs the rounding of differences of doubles.
constexpr double kExact = 1e-6;

class EndingSceneTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        game.AddScene("main", [](Scene&) {});
    }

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

    // The number of credit blocks the shipped scene lists.
    std::size_t ShippedBlocks() const {
        const Json scene = Json::parse(files.LoadText("Scenes/ending"));
        for (const Json& object : scene.at("objects")) {
            if (object.contains("Ending1Controller"))
                return object.at("Ending1Controller").at("creditViewList").size();
        }
        return 0;
    }

    // The shipped scene with the farewell story's texts (and optionally the hero's place)
    // replaced by lines of known length.
    void WithStory(const std::vector<std::string>& messages, bool heroElsewhere = false) {
        Json scene = Json::parse(files.LoadText("Scenes/ending"));
        for (Json& object : scene.at("objects")) {
            if (object.contains("Ending0Controller")) {
                Json& story = object["Ending0Controller"];
                story["initialMessage"] = kTen;
                story["messageList"] = messages;
                story["lastMessage"] = kTen;
            }
            if (heroElsewhere && object.value("name", "") == "Player")
                object["position"] = Json::array({1.0, 0.35});
        }
        assets.Put("Scenes/ending", scene.dump());
    }
    // The game time of the last music line named `name`, or -1.
    double MusicAt(const std::string& name) const {
        double at = -1.0;
        for (const Json& line : trace.Lines()) {
            if (line.at("event") == "music" && line.value("name", "") == name)
                at = line.at("t").get<double>();
        }
        return at;
    }
    void AdvanceTo(double start, double seconds) {
        while (game.time() - start < seconds - kExact)
            game.Step();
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

    LocalApplicationService app{"Android", kPackage};
    ScopedServices appInstalled{{.application = &app}};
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
    EXPECT_TRUE(game.ShowsText("Rebirth Road 開発チーム"));
    EXPECT_FALSE(game.ShowsText("ゲームデザイン"));
    game.Advance(1.0f);  // 7.6 s
    EXPECT_GT(name.color.a, 0.0f);
    game.Advance(3.8f);  // 11.4 s: still held, the team's roles in one block under its name
    for (const char* role : {"ゲームデザイン", "プログラム", "グラフィック", "サウンド", "シナリオ"})
        EXPECT_TRUE(game.ShowsText(role)) << role;
    EXPECT_FLOAT_EQ(Group(std::string(kCredits) + "/Credit1").alpha, 1.0f);
    game.Advance(1.2f);  // 12.6 s: faded out
    EXPECT_FLOAT_EQ(Group(std::string(kCredits) + "/Credit1").alpha, 0.0f);
    EXPECT_FALSE(game.ShowsText("ゲームデザイン"));

    // The blocks of 7.5 s after the 5 s background: the title view shows on the frame
    // they end and not one before.
    GameObject& title = Object(std::string(kCredits) + "/TitleView");
    AdvanceTo(credits, 5.0 + 7.5 * static_cast<double>(ShippedBlocks()) - kFrame);
    EXPECT_FALSE(title.activeSelf());
    EXPECT_TRUE(game.ShowsText("心からの感謝を"));
    game.Step();
    EXPECT_TRUE(title.activeSelf());
    game.Advance(2.0f);
    EXPECT_TRUE(game.ShowsText("Rebirth Road"));
    EXPECT_TRUE(game.ShowsText("何度倒れても、道は続く"));
    // Nothing of the credits or the title is stored.
    EXPECT_TRUE(Stores().empty());
}

// With lines of ten units: the figures appear by 8.3 s and the messages begin after the cover
// has dimmed, at 9.55 s; each takes 1.0 s of typing and a 1.4 s hold; the cover clears in
// 1.0 s; the goddess goes, the hero walks off, the screen goes black, the closing line is typed
// and held: the story ends 12.25 s after the last hold, then the music fades and the battle
// music starts 1.0 s later. Each time is met on its frame exactly.
TEST_F(EndingSceneTest, TheFarewellStoryKeepsItsTimelineAndTapsOnlyHurryTheMessages) {
    WithStory({kMessageA, kMessageB}, true);
    game.Start("ending");
    const double start = game.time();
    const Text& label = Label("Canvas/MessageText");
    const Animator& hero = game.scene().Get<Animator>("Player");
    const SpriteRenderer& goddess = game.scene().Get<SpriteRenderer>("Goddess");
    EXPECT_NEAR(MusicAt("Main"), start, 0.01);
    EXPECT_GT(game.scene().Get<Image>("Canvas/StoryCover").color.a, 0.95f);

    AdvanceTo(start, 1.52);
    EXPECT_EQ(hero.currentState(), "Walk");
    EXPECT_LT(hero.transform().position().x, -2.0f);  // from its marker, not where it stood
    AdvanceTo(start, 2.6);
    EXPECT_EQ(hero.currentState(), "Default");
    EXPECT_NEAR(hero.transform().position().x,
                game.scene().GetObject("PlayerLastPosition").transform().position().x, 1e-3f);

    // The first line cannot be hurried.
    AdvanceTo(start, 4.6);
    game.TapButton(game.scene().Get<Button>("Canvas/CancelButton"));
    EXPECT_NE(label.text, kTen);
    AdvanceTo(start, 5.3);
    EXPECT_EQ(label.text, kTen);
    AdvanceTo(start, 6.5);
    EXPECT_EQ(label.text, "");
    EXPECT_FLOAT_EQ(goddess.color.a, 0.0f);
    AdvanceTo(start, 8.9);
    EXPECT_FLOAT_EQ(goddess.color.a, 1.0f);

    struct Case {
        const char* what;
        bool taps;
        double battleAt;
    };
    const std::vector<Case> cases = {
        {"untouched", false, 28.6},
        // A tap while the first message types, one in its hold, one while the second types:
        // 0.55 s of typing, 0.9 s of hold and 0.5 s of typing saved, less a frame: each tap
        // lands on the frame after the time it is made at.
        {"hurried", true, 28.6 - 1.95 + kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.taps) {
            WithStory({kMessageA, kMessageB});
            game.Start("ending");
            AdvanceTo(game.time(), 0.0);
        }
        const double t0 = c.taps ? game.time() : start;
        Button& cancel = game.scene().Get<Button>("Canvas/CancelButton");
        const Text& text = Label("Canvas/MessageText");
        AdvanceTo(t0, 10.0);
        EXPECT_NE(text.text, kMessageA);
        if (c.taps) {
            game.TapButton(cancel);
            EXPECT_EQ(text.text, kMessageA);
            AdvanceTo(t0, 10.5);
            game.TapButton(cancel);
            game.Step();
            EXPECT_NE(text.text, kMessageA);
            AdvanceTo(t0, 11.0);
            game.TapButton(cancel);
            EXPECT_EQ(text.text, kMessageB);
            AdvanceTo(t0, 12.3);
            EXPECT_EQ(text.text, kMessageB);  // held until the last hold ends
        } else {
            AdvanceTo(t0, 11.7);
            EXPECT_EQ(text.text, kMessageA);  // the message stays through its hold
            AdvanceTo(t0, 12.05);
            EXPECT_NE(text.text, kMessageA);
        }
        ASSERT_TRUE(game.RunUntil([&] { return Object(kCredits).activeSelf(); }, 40.0f));
        EXPECT_NEAR(MusicAt("Battle") - t0, c.battleAt, 0.001);  // the trace keeps ms
        EXPECT_EQ(text.text, "");
        EXPECT_FLOAT_EQ(game.scene().Get<Image>("Canvas/StoryCover").color.a, 1.0f);
        EXPECT_FLOAT_EQ(game.scene().Get<SpriteRenderer>("Goddess").color.a, 0.0f);
        EXPECT_NEAR(game.scene().Get<Animator>("Player").transform().position().x,
                    game.scene().GetObject("LastPosition").transform().position().x, 1e-3f);
        trace.trace().SetClock([this] { return game.time(); });
    }
}

TEST_F(EndingSceneTest, AFarewellWithoutMessagesDimsAndClearsOnce) {
    WithStory({});
    game.Start("ending");
    const double start = game.time();
    const Image& cover = game.scene().Get<Image>("Canvas/StoryCover");
    // Dimmed to half-black over 1.0 s from 8.55 s (the figures are in at 8.3 s, then 0.25 s),
    // then cleared over 1.0 s at once, with no message shown in between.
    AdvanceTo(start, 8.0);
    float peak = 0.0f;
    double peakAt = 0.0;
    while (game.time() - start < 11.0) {
        game.Step();
        if (cover.color.a > peak) {
            peak = cover.color.a;
            peakAt = game.time() - start;
        }
        EXPECT_EQ(Label("Canvas/MessageText").text, "");
    }
    EXPECT_NEAR(peak, 0.5f, 0.001f);
    EXPECT_NEAR(peakAt, 8.3 + 0.25 + 1.0, kExact);
    EXPECT_FLOAT_EQ(cover.color.a, 0.0f);
    ASSERT_TRUE(game.RunUntil([&] { return Object(kCredits).activeSelf(); }, 40.0f));
    // 28.6 s less the two messages' 4.8 s.
    EXPECT_NEAR(MusicAt("Battle") - start, 28.6 - 4.8, 0.001);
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
        AdvanceTo(credits, c.titleAfter - kFrame);
        EXPECT_FALSE(title.activeSelf());
        if (!c.blocks.empty()) {
            EXPECT_TRUE(game.ShowsText("遊んでくれたあなたへ"));
            EXPECT_TRUE(Label(std::string(kCredits) + "/Credit8/Title").color.a > 0.99f);
        }
        game.Step();
        EXPECT_TRUE(title.activeSelf()) << "on the frame at " << c.titleAfter << " s";
    }
}

// From the farewell's end (its music fading) to a later ending's finish (the music fading
// again): 1.0 s of silence, the 5.0 s background, 7.5 s a block, the title's 7.0 s and the
// frame in which its routine ends: 13.0 s + 7.5 s per block.
TEST_F(EndingSceneTest, TheCreditsTakeThirteenSecondsAndSevenAndAHalfABlock) {
    struct Case {
        std::vector<std::string> blocks;  // empty: the shipped list
    };
    const std::vector<Case> cases = {{{}}, {{"Credit8"}}, {{"Credit1", "Credit6", "Credit7"}}};
    for (const Case& c : cases) {
        preferences = MemoryPreferenceStore();
        SocialMediaUtility::SetReviewed();
        if (!c.blocks.empty())
            WithCredits(c.blocks);
        const std::size_t musicBefore = trace.Events("music").size();
        game.Start("ending");
        ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "main"; }, 300.0f));
        std::vector<double> fades;
        std::size_t k = 0;
        for (const Json& line : trace.Lines()) {
            if (line.at("event") != "music")
                continue;
            if (k++ >= musicBefore && line.value("fade", "") == "out")
                fades.push_back(line.at("t").get<double>());
        }
        const std::size_t blocks = c.blocks.empty() ? ShippedBlocks() : c.blocks.size();
        SCOPED_TRACE(std::to_string(blocks) + " blocks");
        ASSERT_EQ(fades.size(), 2u);
        // The trace keeps its times to the millisecond; a frame is 16.7 ms.
        EXPECT_NEAR(fades[1] - fades[0], 13.0 + 7.5 * static_cast<double>(blocks) + kFrame,
                    0.001);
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

// Where this build has a store, "yes" opens it; where it has none it opens the game's own page
// (the AppStream file's homepage on the desktop, the site itself on the web), and the prompt
// says so. The answer is stored alike everywhere.
TEST_F(EndingSceneTest, YesOpensTheStoreOrWithoutOneTheGamesOwnPage) {
    std::ifstream metainfo(std::filesystem::path(RR_ASSETS_DIR) / ".." / "packaging" /
                           "com.rebirthroad.game.metainfo.xml");
    ASSERT_TRUE(metainfo);
    std::ostringstream xml;
    xml << metainfo.rdbuf();
    const std::string open = "<url type=\"homepage\">";
    const std::size_t at = xml.str().find(open);
    ASSERT_NE(at, std::string::npos) << "the AppStream file names the game's homepage";
    const std::size_t from = at + open.size();
    const std::string homepage = xml.str().substr(from, xml.str().find('<', from) - from);

    struct Case {
        const char* platform;
        std::string url;
        const char* promptSays;
    };
    const Case cases[] = {
        {"Android", kStoreUrl, "ストア"},
        {"IPhonePlayer", "itms-apps://itunes.apple.com/app/idcom.rebirthroad.game?mt=8", "ストア"},
        {"Desktop", homepage, "ゲームのページ"},
        {"WebGL", "./", "ゲームのページ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        preferences = MemoryPreferenceStore();
        LocalApplicationService local{c.platform, kPackage};
        ScopedServices scoped{{.preferences = &preferences, .assets = &assets, .application = &local}};
        RunToPrompt();
        EXPECT_TRUE(game.ShowsText(c.promptSays));
        game.TapButton(PromptButton("YesButton"));
        EXPECT_EQ(local.OpenedUrls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(SocialMediaUtility::IsReviewed());
        ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "main"; }, 1.5f));
    }
}

}  // namespace
}  // namespace rr
