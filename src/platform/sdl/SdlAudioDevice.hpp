#pragma once

// Sound through SDL_mixer: one mixer channel per voice, each with its own volume, so two tracks
// can cross-fade. Clips are text scores (".score", rendered to PCM) or ".wav"/".ogg" files. When
// no sound device opens, every call still validates its clip but plays nothing.
//
// Rendering a score takes up to tens of milliseconds, more than a frame: a score is parsed when
// first asked for (its errors surface at once) and rendered on a worker thread
// (ScoreRenderQueue), in the order asked for. Poll(), once a frame, takes in what is rendered.
// A clip played before it is ready is moved to the front of the queue and its voice counts as
// playing; it starts sounding at the Poll that takes it in, a little late, instead of holding the
// frame back.
//
// A rendered track costs about 88 kB a second of memory. Short clips (effects, fanfares) are
// rendered when first asked for and kept. A long track is never rendered whole: the voice that
// plays it renders the next few milliseconds as the mixer asks for them (Synthesizer::Stream,
// on the audio thread), so it starts at once and holds a note table and a window of samples,
// two of them during a cross-fade. Its note table is built a slice a Poll from when a scene
// names the track, and kept with the score, so the frame a boss's theme starts in does not
// build it. On a device whose sample format the stream does not write,
// a long track falls back to being rendered when played and let go at the first Poll that finds
// no voice playing or waiting for it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Backend.hpp"
#include "platform/media/ScoreRenderQueue.hpp"
#include "platform/media/Synthesizer.hpp"

struct Mix_Chunk;

namespace rr::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(std::string assetsDir);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Preload(std::string_view clip) override;
    void Play(int voice, std::string_view clip, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;

    // Takes in the scores rendered since the last call and starts the voices waiting for them.
    // Throws std::runtime_error naming the file when a score could not be rendered. Returns
    // how many clips came in.
    int Poll();
    // Waits until every score asked for is rendered, then polls (tests; not a frame's work).
    void WaitForRenders();
    // Scores asked for and not taken in yet.
    std::size_t PendingCount() const;
    // Note tables of long tracks not finished yet.
    std::size_t TablesBuilding() const;
    // Work (in samples walked) a Poll gives a note table being built: a small part of a
    // millisecond on a phone's slowed CPU.
    static constexpr std::size_t kTableSlice = std::size_t{1} << 13;
    // Bytes of rendered samples held now.
    std::size_t ClipBytes() const;
    // Tracks longer than this are streamed as they play.
    static constexpr float kKeptSeconds = 6.0f;
    // Voices playing a streamed track now.
    std::size_t StreamCount() const;

    // While the app is in the background every voice holds its place.
    void SetPaused(bool paused);
    bool IsOpen() const { return open_; }
    // Whether a voice is sounding, or waiting for its clip to be rendered (false when no device
    // is open).
    bool IsPlaying(int voice) const override;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        // The samples of a rendered score: as rendered when the device takes 16-bit mono,
        // else converted into its format.
        std::vector<std::int16_t> mono;
        std::vector<std::uint8_t> pcm;
        std::string file;  // where the clip came from, for errors
        std::shared_ptr<const Score> score;  // a long track's score, to render it when played
        // A streamed track's note table, built a slice a frame from when a scene names the
        // track, so that the frame it starts in does not build it whole.
        std::unique_ptr<Synthesizer::Stream::TableSteps> building;
        std::shared_ptr<const Synthesizer::Stream::Table> table;
        bool rendering = false;              // queued and not taken in yet
    };
    // A voice playing a long track: the mixer plays a stretch of silence over and over on the
    // voice's channel, and an effect on the channel writes the track's samples over it.
    struct VoiceStream {
        VoiceStream(std::shared_ptr<const Synthesizer::Stream::Table> table, bool loop)
            : stream(std::move(table)), loop(loop) {}
        Synthesizer::Stream stream;
        bool loop;
        std::size_t played = 0;  // samples of the current pass written
        bool done = false;       // played once to its end
        std::uint16_t format = 0;
        int channels = 1;
        std::vector<std::int16_t> mono;  // a window of samples for a device of several channels
        // Writes the next samples in the device's format over `out`.
        void Fill(std::uint8_t* out, std::size_t bytes);
        void Next(std::int16_t* out, std::size_t count);
    };
    static void StreamEffect(int channel, void* stream, int length, void* voice);
    void StartStream(int voice, Clip& clip, bool loop);
    // The clip's note table, finishing its build if it is still under way.
    std::shared_ptr<const Synthesizer::Stream::Table> TableOf(Clip& clip);
    // Takes one slice of the first note table still being built, in a Poll that renders no
    // clip: where there is no thread a render's slice already fills the frame's share.
    void BuildTables();
    // Stops and drops the voice's stream, if it has one.
    void DropStream(int voice);
    // A voice asked to play a clip still being rendered.
    struct Waiting {
        std::string clip;  // empty: none
        bool loop = false;
    };
    // Finds or reads the clip; a score is queued for rendering.
    Clip& Load(std::string_view name);
    // Turns rendered mono samples into the device's format and a mixer chunk.
    void TakeIn(Clip& clip, std::vector<std::int16_t>&& mono);
    void StartVoice(int voice, const Clip& clip, bool loop);
    // Queues the clip's score for rendering unless it is rendered or on its way.
    void Render(const std::string& key, Clip& clip);
    // Lets go of long tracks that no voice plays or waits for.
    void ReleaseSilent();
    bool ValidVoice(int voice) const {
        return voice >= 0 && voice < static_cast<int>(voiceUsed_.size());
    }

    std::string assetsDir_;
    bool open_ = false;
    bool paused_ = false;
    int frequency_ = 44100;
    std::uint16_t format_ = 0;
    int channels_ = 1;
    std::vector<bool> voiceUsed_;
    std::vector<Waiting> waiting_;  // by voice
    std::vector<const Clip*> started_;  // by voice: the clip it was last started with
    std::vector<std::unique_ptr<VoiceStream>> streams_;  // by voice
    // Whether long tracks are streamed: the device takes 16-bit or float samples.
    bool streaming_ = false;
    std::vector<std::uint8_t> silence_;  // what a streamed voice's channel plays
    Mix_Chunk* silentChunk_ = nullptr;
    std::unordered_map<std::string, Clip> clips_;
    std::unique_ptr<ScoreRenderQueue> renders_;         // while the device is open
    std::vector<ScoreRenderQueue::Rendered> rendered_;  // Poll's scratch
};

}  // namespace rr::sdl
