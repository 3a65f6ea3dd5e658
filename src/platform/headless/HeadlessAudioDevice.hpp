#pragma once

// An AudioDevice that makes no sound and writes down what would have sounded: every play, stop
// and volume change, with the voice and the game time. Tests read the log. A long run (a soak, a
// headless demo) must not grow without bound: past kMaxLogEvents the older half of the log is
// dropped, so indices into the log hold only while fewer events than that were logged.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Backend.hpp"

namespace rr::headless {

struct AudioEvent {
    enum class Kind { Play, Stop, Volume };
    Kind kind = Kind::Play;
    int voice = 0;
    std::string clip;     // the voice's clip at the time
    float volume = 1.0f;  // the voice's volume after the event
    bool loop = false;
    double time = 0.0;  // game time of the frame
};

class HeadlessAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        double startTime = 0.0;
    };

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Preload(std::string_view clip) override;
    void Play(int voice, std::string_view clip, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    // A clip without loop then ends this long after it started; unknown clips play until
    // stopped.
    void SetClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    void SetTime(double time) { time_ = time; }

    static constexpr std::size_t kMaxLogEvents = 8192;

    const std::vector<AudioEvent>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // How many events were dropped from the front of the log to keep it bounded.
    std::size_t droppedEvents() const { return dropped_; }
    // Null for a voice never created or already destroyed.
    const Voice* voice(int id) const;
    // The clips sounding now with their volumes (a muted voice still counts as playing).
    std::vector<std::pair<std::string, float>> Sounding() const;
    // Each clip preloaded so far, once, in the order of its first preload.
    const std::vector<std::string>& preloaded() const { return preloaded_; }

private:
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<std::string, double> lengths_;
    void Log(AudioEvent event);

    std::vector<AudioEvent> log_;
    std::size_t dropped_ = 0;
    std::vector<std::string> preloaded_;
    int next_ = 1;
    double time_ = 0.0;
};

}  // namespace rr::headless
