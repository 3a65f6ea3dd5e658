#pragma once

// Sound through SDL_mixer: one mixer channel per voice, each with its own volume, so two tracks
// can cross-fade. Clips are text scores (".score", rendered to PCM) or ".wav"/".ogg" files. When
// no sound device opens, every call still validates its clip but plays nothing.
//
// Rendering a score takes milliseconds, so a scene that preloads a dozen of them would hold back
// its first frame: a preloaded score is parsed (its errors still surface at once) and queued, and
// the backend renders one queued score after each presented frame. A clip played before its turn
// is rendered there and then.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Backend.hpp"

struct Mix_Chunk;

namespace rr {
struct Score;
}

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

    // Renders the first preloaded score still waiting, if any; returns whether one was rendered.
    bool RenderNextPending();
    std::size_t PendingCount() const { return pending_.size(); }

    // While the app is in the background every voice holds its place.
    void SetPaused(bool paused);
    bool IsOpen() const { return open_; }
    // Whether a voice is sounding (false when no device is open).
    bool IsPlaying(int voice) const override;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> pcm;  // owned samples of a rendered score
        std::unique_ptr<Score> score;   // a parsed score not rendered yet
        std::string file;               // where the clip came from, for errors
    };
    // Finds or reads the clip; `render` renders a waiting score now, else it is queued.
    Clip& Load(std::string_view name, bool render);
    void Render(Clip& clip);

    std::string assetsDir_;
    bool open_ = false;
    int frequency_ = 44100;
    std::uint16_t format_ = 0;
    int channels_ = 1;
    std::vector<bool> voiceUsed_;
    std::unordered_map<std::string, Clip> clips_;
    std::deque<std::string> pending_;  // preloaded scores in the order they were asked for
};

}  // namespace rr::sdl
