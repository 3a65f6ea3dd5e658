#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlAudioDevice.hpp"
#include "support/TempPath.hpp"

namespace rr::sdl {
namespace {

// Runs on SDL's dummy audio driver (set by the test runner), which opens like a real device.
TEST(SdlAudioDeviceTest, AScoreIsRenderedOnceAndAVoiceWaitingForItStartsWhenItIsIn) {
    SdlAudioDevice audio(RR_ASSETS_DIR);
    if (!audio.IsOpen())
        GTEST_SKIP() << "no audio device";
    audio.Preload("Audio/Se/Attack");
    audio.Preload("Audio/Se/Decision");
    audio.Preload("Audio/Se/Attack");  // asked twice, rendered once
    EXPECT_EQ(audio.PendingCount(), 2u);

    // Played before it is rendered: the voice counts as playing at once.
    const int voice = audio.CreateVoice();
    audio.Play(voice, "Audio/Bgm/Boss", true);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // Stopped before it is in: it never starts.
    const int stopped = audio.CreateVoice();
    audio.Play(stopped, "Audio/Bgm/Win", false);
    audio.Stop(stopped);
    EXPECT_FALSE(audio.IsPlaying(stopped));

    audio.WaitForRenders();
    EXPECT_EQ(audio.PendingCount(), 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    EXPECT_EQ(audio.Poll(), 0);

    // A rendered clip plays at once.
    const int other = audio.CreateVoice();
    audio.Play(other, "Audio/Se/Attack", false);
    EXPECT_TRUE(audio.IsPlaying(other));
    EXPECT_EQ(audio.PendingCount(), 0u);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

// Memory holds the music that sounds: a long track is rendered when played, not when a scene
// names it, and let go once nothing plays it; the effects stay.
TEST(SdlAudioDeviceTest, ALongTrackIsHeldWhileItSoundsAndLetGoWhenSilent) {
    SdlAudioDevice audio(RR_ASSETS_DIR);
    if (!audio.IsOpen())
        GTEST_SKIP() << "no audio device";
    audio.Preload("Audio/Se/Attack");
    audio.Preload("Audio/Bgm/Main");
    audio.Preload("Audio/Bgm/Battle");
    EXPECT_EQ(audio.PendingCount(), 1u);  // the effect alone
    audio.WaitForRenders();
    const std::size_t effects = audio.ClipBytes();
    EXPECT_GT(effects, 0u);

    const int music = audio.CreateVoice();
    audio.Play(music, "Audio/Bgm/Main", true);
    EXPECT_EQ(audio.PendingCount(), 1u);
    audio.WaitForRenders();
    const std::size_t playing = audio.ClipBytes();
    // Main is about 22 s of 16-bit mono: the track, not just an effect, is held now.
    EXPECT_GT(playing - effects, 1'000'000u);
    EXPECT_TRUE(audio.IsPlaying(music));

    // A second voice cross-fading in holds its track too.
    const int next = audio.CreateVoice();
    audio.Play(next, "Audio/Bgm/Battle", true);
    audio.WaitForRenders();
    ASSERT_GT(audio.ClipBytes(), playing + 1'000'000u);
    const std::size_t battle = audio.ClipBytes() - playing;

    audio.Stop(music);
    audio.Poll();
    EXPECT_EQ(audio.ClipBytes(), effects + battle);  // Main is gone, Battle still sounds
    EXPECT_TRUE(audio.IsPlaying(next));
    audio.Stop(next);
    audio.Poll();
    EXPECT_EQ(audio.ClipBytes(), effects);

    // Played again, it is rendered again and sounds.
    audio.Play(music, "Audio/Bgm/Main", false);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.WaitForRenders();
    EXPECT_EQ(audio.ClipBytes(), playing);
    EXPECT_TRUE(audio.IsPlaying(music));
}

TEST(SdlAudioDeviceTest, ABrokenScoreIsReportedWhenFirstAskedFor) {
    const std::filesystem::path dir =
        std::filesystem::path(test::UniqueTempPath("audio_device"));
    std::filesystem::create_directories(dir / "Audio");
    std::ofstream(dir / "Audio" / "Broken.score") << "tempo fast\n";
    SdlAudioDevice audio(dir.string());
    try {
        audio.Preload("Audio/Broken");
        FAIL() << "preloaded a broken score";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.score"), std::string::npos) << e.what();
    }
    EXPECT_EQ(audio.PendingCount(), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rr::sdl
