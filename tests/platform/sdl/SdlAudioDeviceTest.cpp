#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/Score.hpp"
#include "platform/media/Synthesizer.hpp"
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

// Memory holds the music that sounds, and no more of it than the next few milliseconds: a long
// track is streamed by the voice that plays it, from its first frame, and dropped once nothing
// plays it; the effects are rendered and stay.
TEST(SdlAudioDeviceTest, ALongTrackIsStreamedWhileItSoundsAndDroppedWhenSilent) {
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
    EXPECT_EQ(audio.PendingCount(), 0u);  // nothing to wait for
    EXPECT_TRUE(audio.IsPlaying(music));
    // A cross-fade: the second track streams beside the first.
    const int next = audio.CreateVoice();
    audio.Play(next, "Audio/Bgm/Battle", true);
    EXPECT_EQ(audio.StreamCount(), 2u);
    EXPECT_EQ(audio.ClipBytes(), effects);  // Main is about 2 MB of samples, none of it held

    audio.Stop(music);
    audio.Poll();
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(next));
    EXPECT_EQ(audio.StreamCount(), 1u);
    // A voice that turns to an effect drops its stream.
    audio.Play(next, "Audio/Se/Attack", false);
    EXPECT_EQ(audio.StreamCount(), 0u);
    EXPECT_TRUE(audio.IsPlaying(next));

    // Played again, it streams again from its start and sounds.
    audio.Play(music, "Audio/Bgm/Main", false);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(audio.StreamCount(), 1u);
    audio.Poll();
    EXPECT_TRUE(audio.IsPlaying(music));
}

std::vector<std::int16_t> WholeTrack(const std::string& track, int frequency) {
    const std::string path = std::string(RR_ASSETS_DIR) + "/Audio/Bgm/" + track + ".score";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Synthesizer::ToInt16(Synthesizer::Render(Score::Parse(text.str(), path), frequency));
}

// Plays the track on a new voice and returns the first quarter second of what the mixer is
// handed for it.
std::vector<std::int16_t> HeardFromItsStart(SdlAudioDevice& audio, const std::string& track,
                                            int frequency) {
    struct Heard {
        std::mutex mutex;
        std::vector<std::int16_t> samples;
    } heard;
    const auto listen = [](int, void* stream, int length, void* data) {
        auto& h = *static_cast<Heard*>(data);
        const std::lock_guard lock(h.mutex);
        const auto* s = static_cast<const std::int16_t*>(stream);
        h.samples.insert(h.samples.end(), s, s + length / 2);
    };
    const int voice = audio.CreateVoice();
    // Paused, the channel mixes nothing until the listener sits behind the stream's effect.
    audio.SetPaused(true);
    audio.Play(voice, "Audio/Bgm/" + track, true);
    EXPECT_NE(Mix_RegisterEffect(voice, listen, nullptr, &heard), 0) << Mix_GetError();
    audio.SetVolume(voice, 0.5f);
    audio.SetPaused(false);
    const std::size_t wanted = static_cast<std::size_t>(frequency) / 4;
    for (int i = 0; i < 400; ++i) {
        {
            const std::lock_guard lock(heard.mutex);
            if (heard.samples.size() >= wanted)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    audio.Stop(voice);  // the listener goes with the channel's effects
    EXPECT_GE(heard.samples.size(), wanted);
    return std::move(heard.samples);
}

// The open device's sample rate where it takes 16-bit mono, the samples these tests compare;
// 0 where it is closed or takes something else.
int SixteenBitMonoFrequency(const SdlAudioDevice& audio) {
    if (!audio.IsOpen())
        return 0;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return format == AUDIO_S16SYS && channels == 1 ? frequency : 0;
}

void ExpectHeardAsWhole(const std::vector<std::int16_t>& heard,
                        const std::vector<std::int16_t>& whole) {
    ASSERT_LE(heard.size(), whole.size());
    bool sounds = false;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], whole[i]) << "sample " << i;
        sounds = sounds || heard[i] != 0;
    }
    EXPECT_TRUE(sounds);
}

// What the mixer is handed for a streamed track is the track as a whole render makes it,
// sample for sample from its first; the voice's volume is the mixer's business, after it.
TEST(SdlAudioDeviceTest, AStreamedTrackSoundsAsItsWholeRender) {
    SdlAudioDevice audio(RR_ASSETS_DIR);
    const int frequency = SixteenBitMonoFrequency(audio);
    if (frequency == 0)
        GTEST_SKIP() << "no audio device that takes 16-bit mono";
    // Played without a scene naming it first: its note table is built when it starts.
    ExpectHeardAsWhole(HeardFromItsStart(audio, "GameOver", frequency),
                       WholeTrack("GameOver", frequency));
}

// The boss's theme is named when the battle is built and starts mid-fight: its note table is
// built over several frames' Polls in between, no frame holding it whole, and the track sounds
// the same as when its table is built at once.
TEST(SdlAudioDeviceTest, ATrackNamedAheadHasItsNoteTableBuiltOverSeveralPolls) {
    SdlAudioDevice audio(RR_ASSETS_DIR);
    const int frequency = SixteenBitMonoFrequency(audio);
    if (frequency == 0)
        GTEST_SKIP() << "no audio device that takes 16-bit mono";
    audio.Preload("Audio/Bgm/Boss");
    audio.Preload("Audio/Bgm/Battle");
    EXPECT_EQ(audio.TablesBuilding(), 2u);
    int polls = 0;
    while (audio.TablesBuilding() > 0 && polls < 10000) {
        audio.Poll();
        ++polls;
    }
    EXPECT_EQ(audio.TablesBuilding(), 0u);
    EXPECT_GT(polls, 4);  // spread, not built in the first Poll
    ExpectHeardAsWhole(HeardFromItsStart(audio, "Boss", frequency), WholeTrack("Boss", frequency));

    // One played before its build is done is finished on the spot, and sounds the same.
    SdlAudioDevice early(RR_ASSETS_DIR);
    early.Preload("Audio/Bgm/Boss");
    early.Poll();
    ExpectHeardAsWhole(HeardFromItsStart(early, "Boss", frequency), WholeTrack("Boss", frequency));
    EXPECT_EQ(early.TablesBuilding(), 0u);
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
