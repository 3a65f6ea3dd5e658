/*
 * Drives the music manager on the headless backend and reads the result from its audio log and
 * from the list of clips now sounding. Game time moves only in Advance, so a test asks for a
 * track, advances past a chosen point of the fade and checks there. The exact shape of a fade is
 * compared step by step through ExpectSteps, the rest through Sounding and Plays. The stored
 * switch has to be set before StartScene, which creates the manager.
 */
#include "audio/BgmManager.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "SoundFixture.hpp"
#include "platform/audio/AudioSource.hpp"

namespace rr {
namespace {

using Kind = headless::AudioEvent::Kind;
using test::AudioStep;
using test::kFrame;

class BgmManagerTest : public test::SoundFixture {};

// Compares two step lists in order. Times may differ by one frame, as steps fall on frames, while
// volumes must match almost exactly. A wrong count returns before the loop, which would otherwise
// index past the shorter list.
void ExpectSteps(const std::vector<AudioStep>& actual, const std::vector<AudioStep>& expected,
                 const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << what << " step " << i;
        EXPECT_NEAR(actual[i].volume, expected[i].volume, 1e-6) << what << " step " << i;
        EXPECT_NEAR(actual[i].at, expected[i].at, kFrame + 1e-6) << what << " step " << i;
    }
}

TEST_F(BgmManagerTest, ASceneThatAsksForNothingStaysSilent) {
    StartScene();
    game.Advance(3.0f);
    for (const headless::AudioEvent& e : game.audioLog())
        EXPECT_NE(e.kind, Kind::Play) << e.clip;
    EXPECT_EQ(bgm->CurrentAudio(), nullptr);
    // There is no current track here, so the call has to cope with a null one.
    bgm->FadeOutCurrent();  // nothing to fade
    game.Advance(1.5f);
    EXPECT_TRUE(game.backend().audio().Sounding().empty());
}

TEST_F(BgmManagerTest, ChangingTrackCrossFadesInTenStepsOverOneSecond) {
    StartScene();
    bgm->PlayMain();
    // Twice the length of a fade, so the first track has settled at full volume.
    game.Advance(2.0f);
    ASSERT_FLOAT_EQ(Sounding("Audio/Bgm/Main"), 1.0f);

    // Read before the request, so steps logged at once count from 0 and the first track's own
    // fade-in is left out.
    const double t0 = game.time();
    bgm->PlayBattle();
    game.Advance(0.5f);
    EXPECT_GT(Sounding("Audio/Bgm/Main"), 0.0f);  // both audible mid-fade
    EXPECT_GT(Sounding("Audio/Bgm/Battle"), 0.0f);
    game.Advance(1.0f);

    std::vector<AudioStep> out;
    // The first step down comes at once: s = 0 gives 0.9 at 0.0 s and s = 9 gives 0.0 at 0.9 s.
    // The source then plays on at volume 0 until its stop at 1.0 s.
    for (int s = 0; s < 10; ++s)
        out.push_back({Kind::Volume, static_cast<float>(9 - s) / 10.0f, 0.1 * s});
    out.push_back({Kind::Stop, 0.0f, 1.0});
    ExpectSteps(Steps("Audio/Bgm/Main", t0), out, "fade out");

    // The new track starts at volume 0 and first rises a tenth of a second later, so it reaches
    // 1.0 at 1.0 s, just as the old one stops.
    std::vector<AudioStep> in = {{Kind::Play, 0.0f, 0.0}};
    for (int s = 1; s < 10; ++s)
        in.push_back({Kind::Volume, static_cast<float>(s) / 10.0f, 0.1 * s});
    in.push_back({Kind::Volume, 1.0f, 1.0});
    ExpectSteps(Steps("Audio/Bgm/Battle", t0), in, "fade in");

    EXPECT_EQ(bgm->CurrentAudio(), bgm->battleAudio);
    // Sounding gives -1 for a silent clip, so below zero means stopped and not merely turned down
    // to 0.
    EXPECT_LT(Sounding("Audio/Bgm/Main"), 0.0f);
}

TEST_F(BgmManagerTest, EveryPlayOperationStartsItsOwnTrack) {
    StartScene();
    struct Case {
        void (*play)(BgmManager&);
        const char* clip;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Case.
    const Case cases[] = {{[](BgmManager& m) { m.PlayMain(); }, "Audio/Bgm/Main"},
                          {[](BgmManager& m) { m.PlayBattle(); }, "Audio/Bgm/Battle"},
                          {[](BgmManager& m) { m.PlayWin(); }, "Audio/Bgm/Win"},
                          {[](BgmManager& m) { m.PlayBoss(); }, "Audio/Bgm/Boss"},
                          {[](BgmManager& m) { m.PlayGameOver(); }, "Audio/Bgm/GameOver"}};
    for (const Case& c : cases) {
        c.play(*bgm);
        // Just over the one-second fade, so the previous row's track has stopped and a single
        // voice is left.
        game.Advance(1.1f);
        EXPECT_FLOAT_EQ(Sounding(c.clip), 1.0f) << c.clip;
        EXPECT_EQ(bgm->CurrentAudio()->clip, c.clip);
        EXPECT_EQ(game.backend().audio().Sounding().size(), 1u) << c.clip;
    }
}

TEST_F(BgmManagerTest, FadeOutCurrentStopsTheTrackButKeepsItCurrent) {
    StartScene();
    bgm->PlayBoss();
    game.Advance(1.5f);
    bgm->FadeOutCurrent();
    // Falls between the last volume step at 0.9 s and the stop at 1.0 s; the next advance goes to
    // 1.05 s, past the stop.
    game.Advance(0.95f);
    EXPECT_NEAR(Sounding("Audio/Bgm/Boss"), 0.0f, 1e-6);  // still playing, at 0
    game.Advance(0.1f);
    EXPECT_LT(Sounding("Audio/Bgm/Boss"), 0.0f);
    EXPECT_EQ(bgm->CurrentAudio(), bgm->bossAudio);
}

TEST_F(BgmManagerTest, AskingForTheCurrentTrackAgainRestartsItInsteadOfSilencingIt) {
    StartScene();
    bgm->PlayBoss();
    game.Advance(2.0f);
    const int playsBefore = Plays("Audio/Bgm/Boss");
    bgm->PlayBoss();
    game.Advance(2.0f);
    // Exactly one new play, and full volume afterwards: a fade-out of the old play on the same
    // source must not silence the restarted one.
    EXPECT_EQ(Plays("Audio/Bgm/Boss"), playsBefore + 1);
    EXPECT_FLOAT_EQ(Sounding("Audio/Bgm/Boss"), 1.0f);
}

TEST_F(BgmManagerTest, TheSwitchSilencesAtOnceAndFadesTheLastRequestBackIn) {
    StartScene();
    bgm->PlayBattle();
    game.Advance(2.0f);
    bgm->SetEnableAudioSources(false);
    EXPECT_TRUE(game.backend().audio().Sounding().empty());
    for (AudioSource* source : bgm->gameObject().GetComponentsInChildren<AudioSource>())
        EXPECT_FALSE(source->enabled()) << source->clip;

    bgm->PlayWin();  // requested while off: silent, but remembered
    game.Advance(1.5f);
    EXPECT_EQ(Plays("Audio/Bgm/Win"), 0);
    EXPECT_TRUE(game.backend().audio().Sounding().empty());

    // Measured from switching on, since the fade-in must start then and not when the track was
    // requested.
    const double t0 = game.time();
    bgm->SetEnableAudioSources(true);
    game.Advance(1.2f);
    std::vector<AudioStep> in = {{Kind::Play, 0.0f, 0.0}};
    for (int s = 1; s < 10; ++s)
        in.push_back({Kind::Volume, static_cast<float>(s) / 10.0f, 0.1 * s});
    in.push_back({Kind::Volume, 1.0f, 1.0});
    ExpectSteps(Steps("Audio/Bgm/Win", t0), in, "fade in after switching on");
    // The one play is the request made before the switch went off.
    EXPECT_EQ(Plays("Audio/Bgm/Battle"), 1);  // the old track stays stopped
}

TEST_F(BgmManagerTest, ObeysTheStoredSwitchWhenCreated) {
    // Stored before the scene is built, because the manager takes up the switch when created.
    store.SetString("KEY_BGM", "False");
    StartScene();
    for (AudioSource* source : bgm->gameObject().GetComponentsInChildren<AudioSource>())
        EXPECT_FALSE(source->enabled()) << source->clip;
    bgm->PlayMain();
    game.Advance(1.5f);
    EXPECT_EQ(Plays("Audio/Bgm/Main"), 0);
    // The request is remembered although nothing was played.
    EXPECT_EQ(bgm->CurrentAudio(), bgm->mainAudio);
}

TEST_F(BgmManagerTest, NamesATrackTheSceneDidNotWire) {
    StartScene();
    // Stands for a scene that left this track unset; the error must name the field.
    bgm->bossAudio = nullptr;
    try {
        bgm->PlayBoss();
        ADD_FAILURE() << "played a missing track";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("bossAudio"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr
