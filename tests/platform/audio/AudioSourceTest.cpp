#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/routine/Routine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

using headless::AudioEvent;
using headless::TestGame;
using Kind = AudioEvent::Kind;

struct AudioFixture : ::testing::Test {
    TestGame game;
    AudioSource* bgm = nullptr;
    AudioSource* se = nullptr;
    void SetUp() override {
        game.Start("s", [this](Scene& s) {
            GameObject& o = s.CreateObject("audio");
            bgm = &o.AddComponent<AudioSource>();
            bgm->clip = "Audio/Bgm/Main";
            bgm->loop = true;
            se = &o.AddComponent<AudioSource>();
            se->clip = "Audio/Se/Attack";
        });
    }
};

// Ten volume steps 0.1 s apart, as music fades in.
Routine FadeIn(AudioSource& source) {
    // The coroutine holds a reference to the source across its waits, so the source must outlive
    // it; the test starts it on that same source.
    source.Play();
    for (int s = 0; s < 10; ++s) {
        source.SetVolume(s / 10.0f);
        co_await Wait(0.1f);
    }
    source.SetVolume(1.0f);
}

TEST_F(AudioFixture, TheLogRecordsClipVoiceTimeAndVolume) {
    const double start = game.time();
    (void)bgm->StartRoutine(FadeIn(*bgm));
    // The routine ran up to its first wait when it was started, before any frame, which is why the
    // Play event carries exactly the start time.
    game.Advance(0.5f);
    se->Play();
    game.Advance(1.0f);

    const auto& log = game.audioLog();
    ASSERT_GE(log.size(), 12u);
    EXPECT_EQ(log[0].kind, Kind::Play);
    EXPECT_EQ(log[0].clip, "Audio/Bgm/Main");
    EXPECT_TRUE(log[0].loop);
    EXPECT_DOUBLE_EQ(log[0].time, start);
    int volumes = 0;
    double lastVolumeTime = 0.0;
    for (const AudioEvent& e : log) {
        if (e.kind == Kind::Volume && e.clip == "Audio/Bgm/Main") {
            ++volumes;
            lastVolumeTime = e.time;
        }
    }
    EXPECT_EQ(volumes, 11);  // 0.0 .. 0.9, then 1.0
    // The ten waits add up to 1.0 s, but a routine resumes only on a frame, so the last step may
    // be off by one frame.
    EXPECT_NEAR(lastVolumeTime - start, 1.0, 1.0 / 60.0 + 1e-6);
    const auto se_play = std::find_if(log.begin(), log.end(), [](const AudioEvent& e) {
        return e.kind == Kind::Play && e.clip == "Audio/Se/Attack";
    });
    ASSERT_NE(se_play, log.end());
    EXPECT_FALSE(se_play->loop);
    EXPECT_NE(se_play->voice, log[0].voice);  // each source has its own voice
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_FLOAT_EQ(bgm->volume(), 1.0f);
}

TEST_F(AudioFixture, ADisabledSourceMakesNoSound) {
    bgm->Play();
    EXPECT_TRUE(bgm->isPlaying());
    bgm->SetEnabled(false);  // stops it
    EXPECT_FALSE(bgm->isPlaying());
    // Drops the Play event logged above, so that a Play found below can only come from the
    // disabled source.
    game.backend().audio().ClearLog();
    bgm->Play();
    bgm->SetVolume(0.5f);  // remembered, but nothing plays
    EXPECT_FALSE(bgm->isPlaying());
    for (const AudioEvent& e : game.audioLog())
        EXPECT_NE(e.kind, Kind::Play);
    bgm->SetEnabled(true);
    bgm->Play();
    ASSERT_FALSE(game.backend().audio().Sounding().empty());
    EXPECT_FLOAT_EQ(game.backend().audio().Sounding()[0].second, 0.5f);

    // Hidden objects are silent too, and volumes stay in 0..1.
    game.Object("audio").SetActive(false);
    se->Play();
    EXPECT_FALSE(se->isPlaying());
    se->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(se->volume(), 1.0f);
}

TEST_F(AudioFixture, AClipWithoutLoopEndsAndTheVoiceGoesWithTheScene) {
    game.backend().audio().SetClipLength("Audio/Se/Attack", 0.25);
    se->Play();
    // 0.2 s is short of the 0.25 s clip length and the next 0.1 s goes past it, so the clip ends
    // by itself between the two checks.
    game.Advance(0.2f);
    EXPECT_TRUE(se->isPlaying());
    game.Advance(0.1f);
    EXPECT_FALSE(se->isPlaying());

    bgm->Play();
    game.AddScene("next", [](Scene&) {});
    game.engine().LoadScene("next");
    // The load takes effect at the end of this frame and destroys the old scene, so bgm and se
    // must not be used after it.
    game.Step();
    EXPECT_TRUE(game.backend().audio().Sounding().empty());
    EXPECT_EQ(game.audioLog().back().kind, Kind::Stop);
}

}  // namespace
}  // namespace rr
