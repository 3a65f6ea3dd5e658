#include "platform/ads/LocalRewardedVideo.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/ads/SponsorClipView.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/scene/RectTransform.hpp"

namespace rr {
namespace {

using headless::TestGame;

constexpr double kFrame = 1.0 / 60.0;
// Longer than the wait before the clip can be closed, so every path can be reached.
constexpr float kClip = 6.0f;
constexpr float kCloseDelay = SponsorClipView::CloseDelaySeconds;

// A scene with a big game button in the middle of the screen, and a log of the results.
class VideoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game.AddScene("other", [](Scene&) {});
        game.Start("battle", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& object = s.CreateWidget("AttackButton", &canvas);
            object.transform().rectTransform()->StretchToParent();
            gameButton = &object.AddComponent<Button>();
            (void)gameButton->onClick.AddListener([this] { ++gameTaps; });
        });
    }

    std::function<void(ShowResult)> Record() {
        return [this](ShowResult r) {
            results.push_back(r);
            resultTimes.push_back(game.time());
        };
    }

    // Shows a video and runs until its result arrives (at most `seconds`).
    std::optional<ShowResult> ShowAndWait(RewardedVideo& video, float seconds) {
        // The count is taken before Show, so results logged earlier in the test are not mistaken
        // for the new one.
        const std::size_t before = results.size();
        video.Show(Record());
        // A timeout gives an empty optional, which equals no ShowResult and so fails the
        // comparison in the calling test.
        if (!game.RunUntil([&] { return results.size() > before; }, seconds))
            return std::nullopt;
        return results.back();
    }

    SponsorClipView* Clip() { return game.scene().FindObjectOfType<SponsorClipView>(); }
    bool CloseShown() { return Clip() != nullptr && Clip()->closeButton()->gameObject().activeInHierarchy(); }
    bool Asking() { return Clip() != nullptr && Clip()->confirmation()->activeInHierarchy(); }

    FileAssetCatalogue assets{RR_ASSETS_DIR};
    ScopedServices services{{.assets = &assets}};
    TestGame game;
    Button* gameButton = nullptr;
    int gameTaps = 0;
    std::vector<ShowResult> results;
    std::vector<double> resultTimes;
};

TEST_F(VideoFixture, ReadyPlaysTheClipToTheEndWhileTheGameTakesNoTaps) {
    LocalRewardedVideo video(game.engine(), AdsAvailability::Ready, kClip);
    ASSERT_TRUE(video.IsInitialized());
    ASSERT_TRUE(video.IsReady());
    const double start = game.time();
    video.Show(Record());
    EXPECT_TRUE(results.empty());  // never from inside Show
    EXPECT_FALSE(video.IsReady());
    game.Step();
    EXPECT_TRUE(game.ShowsText("スポンサー動画"));
    EXPECT_TRUE(game.ShowsText("あと6秒"));
    game.Advance(1.2f);
    EXPECT_TRUE(game.ShowsText("あと5秒"));

    game.TapButton(*gameButton);  // the clip covers the whole screen
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(results.empty());

    ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, kClip));
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_NEAR(resultTimes[0] - start, kClip, kFrame + 1e-6);
    game.Step();
    EXPECT_FALSE(game.ShowsText("スポンサー動画"));
    EXPECT_EQ(Clip(), nullptr);
    EXPECT_TRUE(video.IsReady());
    game.TapButton(*gameButton);
    EXPECT_EQ(gameTaps, 1);
}

// The close mark is nowhere in the clip's first seconds: a tap meant for the story before it
// (its skip button sat low on the right) lands on the clip's layer and does nothing.
TEST_F(VideoFixture, TheCloseMarkShowsOnlyAfterTheClipsFirstSeconds) {
    struct Case {
        float at;
        bool shown;
    };
    const Case cases[] = {{0.0f, false},
                          {1.0f, false},
                          {kCloseDelay - 0.1f, false},
                          {kCloseDelay + 0.05f, true},
                          {kClip - 0.1f, true}};
    LocalRewardedVideo video(game.engine(), AdsAvailability::Ready, kClip);
    const double start = game.time();
    video.Show(Record());
    game.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        game.RunUntil([&] { return game.time() - start >= c.at; }, kClip);
        ASSERT_NE(Clip(), nullptr);
        EXPECT_EQ(CloseShown(), c.shown);
        EXPECT_EQ(game.ShowsText("×"), c.shown);
        if (!c.shown) {
            // Taps where the mark will be and where the story's skip button was.
            game.TapButton(*Clip()->closeButton());
            game.Tap({900.0f, 1650.0f});
            EXPECT_FALSE(Asking());
            EXPECT_TRUE(results.empty());
        }
    }
}

// A close asks first, with the clip standing still: giving up ends it Skipped; going back plays
// the rest of it and ends Finished, later by the time the question was up.
TEST_F(VideoFixture, ACloseAsksBeforeItForfeitsTheRevival) {
    struct Case {
        const char* answer;
        ShowResult result;
    };
    for (const Case& c : {Case{"forfeit", ShowResult::Skipped}, Case{"resume", ShowResult::Finished}}) {
        SCOPED_TRACE(c.answer);
        results.clear();
        resultTimes.clear();
        LocalRewardedVideo video(game.engine(), AdsAvailability::Ready, kClip);
        const double start = game.time();
        video.Show(Record());
        game.Advance(kCloseDelay + 0.5f);
        ASSERT_TRUE(CloseShown());
        game.TapButton(*Clip()->closeButton());
        EXPECT_TRUE(Asking());
        EXPECT_TRUE(game.ShowsText("復活をあきらめますか？"));
        EXPECT_FALSE(CloseShown()) << "the question takes the mark's place";
        const float played = Clip()->played();
        const double askedFor = kClip;  // longer than the rest of the clip
        game.Advance(static_cast<float>(askedFor));
        ASSERT_NE(Clip(), nullptr) << "the clip waits for the answer";
        EXPECT_TRUE(results.empty());
        EXPECT_FLOAT_EQ(Clip()->played(), played);

        const bool forfeit = c.result == ShowResult::Skipped;
        const double tapAt = game.time();
        game.TapButton(forfeit ? *Clip()->forfeitButton() : *Clip()->resumeButton());
        if (forfeit) {
            EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
            EXPECT_NEAR(resultTimes[0] - tapAt, kFrame, 1e-6);  // the frame that handled the tap
            game.Advance(kClip);
            EXPECT_EQ(results.size(), 1u);  // no late Finished
            continue;
        }
        EXPECT_FALSE(Asking());
        EXPECT_TRUE(results.empty());
        ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, kClip));
        EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
        // The rest of the clip after the answer, not the rest of it after the close.
        EXPECT_NEAR(resultTimes[0] - start, kClip + (tapAt - start - played), 3 * kFrame);
    }
}

TEST_F(VideoFixture, NoneIsInitialisedButNeverReadyAndFailIsReadyButFails) {
    struct Case {
        AdsAvailability availability;
        bool ready;
    };
    // Neither setting shows a clip, and both report Failed one frame after the call. They differ
    // only in IsReady, so a caller that ignores it still gets an answer.
    for (const Case& c : {Case{AdsAvailability::None, false}, Case{AdsAvailability::Fail, true}}) {
        LocalRewardedVideo video(game.engine(), c.availability, kClip);
        EXPECT_TRUE(video.IsInitialized());
        EXPECT_EQ(video.IsReady(), c.ready);
        const double start = game.time();
        EXPECT_EQ(ShowAndWait(video, 1.0f), ShowResult::Failed);
        EXPECT_NEAR(resultTimes.back() - start, kFrame, 1e-6);
        EXPECT_FALSE(game.ShowsText("スポンサー動画"));
    }
}

TEST_F(VideoFixture, ASecondShowWhileOneIsShowingFailsAndTheFirstGoesOn) {
    LocalRewardedVideo video(game.engine(), AdsAvailability::Ready, kClip);
    std::vector<ShowResult> second;
    video.Show(Record());
    video.Show([&](ShowResult r) { second.push_back(r); });
    game.Step();
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    ASSERT_TRUE(game.RunUntil([&] { return !results.empty(); }, kClip + 1.0f));
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

TEST_F(VideoFixture, AResultCallbackMayShowTheNextVideo) {
    LocalRewardedVideo video(game.engine(), AdsAvailability::Ready, kClip);
    video.Show([&](ShowResult first) {
        results.push_back(first);
        video.Show(Record());
    });
    game.Advance(kCloseDelay + 0.5f);
    game.TapButton(*Clip()->closeButton());
    game.TapButton(*Clip()->forfeitButton());
    ASSERT_TRUE(game.RunUntil([&] { return results.size() == 2; }, kClip + 1.0f));
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST_F(VideoFixture, LeavingTheSceneDropsTheClipAndItsCallback) {
    LocalRewardedVideo video(game.engine(), AdsAvailability::Ready, kClip);
    video.Show(Record());
    game.Advance(0.5f);
    game.engine().LoadScene("other");
    // The scene change takes effect in this frame, and the video must then be free again although
    // no result was delivered.
    game.Step();
    EXPECT_FALSE(video.IsShowing());
    EXPECT_TRUE(video.IsReady());
    // Only 2.5 s of the clip were left, so four seconds are enough to show that the old callback
    // is never called.
    game.Advance(kClip + 1.0f);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ShowAndWait(video, kClip + 1.0f), ShowResult::Finished);  // works in the new scene
}

TEST(SponsorClipView, CountsDownInWholeSeconds) {
    struct Case {
        float left;
        const char* text;
    };
    // Part seconds round up, so 4.01 still shows 5 and the text reaches 0 only when the time is
    // up. Negative time, as after a long last frame, is held at 0.
    const Case cases[] = {{5.0f, "あと5秒"}, {4.01f, "あと5秒"}, {3.0f, "あと3秒"},
                          {0.2f, "あと1秒"}, {0.0f, "あと0秒"},  {-1.0f, "あと0秒"}};
    for (const Case& c : cases)
        EXPECT_EQ(SponsorClipView::CountdownText(c.left), c.text) << c.left;
}

TEST(LocalRewardedVideo, ShowWithoutASceneIsAnError) {
    TestGame game;
    LocalRewardedVideo video(game.engine(), AdsAvailability::Ready);
    // Start is never called here, so there is no scene to put the clip in. That is reported by an
    // exception and not as a Failed result.
    EXPECT_THROW(video.Show([](ShowResult) {}), std::logic_error);
}

}  // namespace
}  // namespace rr
