/*
 * Models voices without sound, against a clock that is set from outside through SetTime. Play
 * stores the clip and its start time on the voice, and IsPlaying works out from the clock whether
 * it would still sound. Play, Stop and real volume changes go to a bounded log; calls that name an
 * unknown voice are ignored and not logged.
 */
#include "platform/headless/HeadlessAudioDevice.hpp"

#include <algorithm>
#include <map>

namespace rr::headless {

void HeadlessAudioDevice::Log(AudioEvent event) {
    if (log_.size() >= kMaxLogEvents) {
        // Half at a time, so that keeping the log bounded costs O(1) an event.
        const std::size_t drop = log_.size() / 2;
        // At 8192 events the oldest 4096 go, dropped_ rises by 4096 and the new event lands at
        // index 4096.
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
    log_.push_back(std::move(event));
}

int HeadlessAudioDevice::CreateVoice() {
    // Ids count up from 1 and are not reused, so log entries of a destroyed voice are not mixed up
    // with those of a later one.
    const int id = next_++;
    voices_[id] = Voice{};
    return id;
}

void HeadlessAudioDevice::DestroyVoice(int voice) {
    voices_.erase(voice);
}

void HeadlessAudioDevice::Preload(std::string_view clip) {
    // Every scene load preloads its clips again: a clip is listed once however often.
    if (std::find(preloaded_.begin(), preloaded_.end(), clip) == preloaded_.end())
        preloaded_.emplace_back(clip);
}

void HeadlessAudioDevice::Play(int voice, std::string_view clip, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice& v = it->second;
    v.clip = std::string(clip);
    v.loop = loop;
    v.playing = true;
    v.startTime = time_;
    // The volume belongs to the voice and not to the clip, so one set before Play, or during an
    // earlier clip, still applies.
    Log({AudioEvent::Kind::Play, voice, v.clip, v.volume, loop, time_});
}

void HeadlessAudioDevice::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    it->second.playing = false;
    // Logged even if the clip had already ended or the voice was stopped before.
    Log({AudioEvent::Kind::Stop, voice, it->second.clip, it->second.volume, it->second.loop,
         time_});
}

void HeadlessAudioDevice::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice& v = it->second;
    // Setting the same volume again leaves no event, so a Volume entry in the log means a real
    // change.
    if (v.volume == volume)
        return;
    v.volume = volume;
    Log({AudioEvent::Kind::Volume, voice, v.clip, volume, v.loop, time_});
}

bool HeadlessAudioDevice::IsPlaying(int voice) const {
    const Voice* v = this->voice(voice);
    if (!v || !v->playing)
        return false;
    if (v->loop)
        return true;
    auto length = lengths_.find(v->clip);
    // A 2 second clip started at 10.0 sounds while time_ is below 12.0 and has ended at exactly
    // 12.0. The length is looked up at each call, so one set after Play counts too.
    return length == lengths_.end() || time_ < v->startTime + length->second;
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::voice(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<std::pair<std::string, float>> HeadlessAudioDevice::Sounding() const {
    std::map<int, std::pair<std::string, float>> byVoice;  // voice order, for stable output
    for (const auto& [id, v] : voices_) {
        if (IsPlaying(id))
            byVoice[id] = {v.clip, v.volume};
    }
    std::vector<std::pair<std::string, float>> out;
    for (auto& [id, entry] : byVoice)
        out.push_back(entry);
    return out;
}

}  // namespace rr::headless
