#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlAudioDevice.hpp"

namespace rr::sdl {
namespace {

// Runs on SDL's dummy audio driver (set by the test runner), which opens like a real device.
TEST(SdlAudioDeviceTest, PreloadedScoresRenderOneAFrameOrWhenFirstPlayed) {
    SdlAudioDevice audio(RR_ASSETS_DIR);
    if (!audio.IsOpen())
        GTEST_SKIP() << "no audio device";
    audio.Preload("Audio/Bgm/Main");
    audio.Preload("Audio/Bgm/Battle");
    audio.Preload("Audio/Se/Attack");
    audio.Preload("Audio/Bgm/Main");  // asked twice, queued once
    EXPECT_EQ(audio.PendingCount(), 3u);

    // Played before its turn: rendered on the spot, and its turn in the queue is passed over.
    const int voice = audio.CreateVoice();
    audio.Play(voice, "Audio/Bgm/Battle", true);
    EXPECT_TRUE(audio.IsPlaying(voice));

    EXPECT_TRUE(audio.RenderNextPending());  // Main
    EXPECT_TRUE(audio.RenderNextPending());  // Attack; Battle is already done
    EXPECT_FALSE(audio.RenderNextPending());
    EXPECT_EQ(audio.PendingCount(), 0u);

    const int other = audio.CreateVoice();
    audio.Play(other, "Audio/Bgm/Main", false);
    EXPECT_TRUE(audio.IsPlaying(other));
}

TEST(SdlAudioDeviceTest, ABrokenScoreIsReportedWhenPreloadedNotWhenItsTurnComes) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / "rr_audio_device_test";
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
