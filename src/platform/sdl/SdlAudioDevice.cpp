#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/media/Score.hpp"
#include "platform/media/Synthesizer.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr::sdl {
SdlAudioDevice::SdlAudioDevice(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    // Mono: the scores are mono, and it halves the memory of every rendered clip.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
    open_ = true;
    Mix_AllocateChannels(8);
    voiceUsed_.assign(8, false);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_)
        Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) {
        if (clip.chunk != nullptr)
            Mix_FreeChunk(clip.chunk);
    }
    if (open_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlAudioDevice::CreateVoice() {
    auto free = std::find(voiceUsed_.begin(), voiceUsed_.end(), false);
    int voice = static_cast<int>(free - voiceUsed_.begin());
    if (free == voiceUsed_.end()) {
        voiceUsed_.resize(voiceUsed_.size() * 2 + 8, false);
        if (open_)
            Mix_AllocateChannels(static_cast<int>(voiceUsed_.size()));
    }
    voiceUsed_[static_cast<std::size_t>(voice)] = true;
    if (open_)
        Mix_Volume(voice, MIX_MAX_VOLUME);
    return voice;
}

void SdlAudioDevice::DestroyVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voiceUsed_.size()))
        return;
    if (open_)
        Mix_HaltChannel(voice);
    voiceUsed_[static_cast<std::size_t>(voice)] = false;
}

void SdlAudioDevice::Preload(std::string_view clip) {
    Load(clip, false);
}

void SdlAudioDevice::Play(int voice, std::string_view clip, bool loop) {
    Clip& loaded = Load(clip, true);
    if (!open_ || voice < 0 || voice >= static_cast<int>(voiceUsed_.size()))
        return;
    Mix_PlayChannel(voice, loaded.chunk, loop ? -1 : 0);
}

void SdlAudioDevice::Stop(int voice) {
    if (open_ && voice >= 0 && voice < static_cast<int>(voiceUsed_.size()))
        Mix_HaltChannel(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (!open_ || voice < 0 || voice >= static_cast<int>(voiceUsed_.size()))
        return;
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(voice, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (!open_)
        return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    return open_ && voice >= 0 && voice < static_cast<int>(voiceUsed_.size()) &&
           Mix_Playing(voice) != 0;
}

bool SdlAudioDevice::RenderNextPending() {
    while (!pending_.empty()) {
        const std::string key = std::move(pending_.front());
        pending_.pop_front();
        auto it = clips_.find(key);
        if (it != clips_.end() && it->second.score) {
            Render(it->second);
            return true;
        }
    }
    return false;
}

SdlAudioDevice::Clip& SdlAudioDevice::Load(std::string_view name, bool render) {
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) {
        if (render && it->second.score)
            Render(it->second);
        return it->second;
    }
    Clip clip;
    const std::string base = assetsDir_ + "/" + key;
    std::string text;
    if (ReadWholeFile(base + ".score", text)) {
        clip.file = base + ".score";
        // Without a device there is nothing to render into: parsing validates the score.
        Score score = Score::Parse(text, clip.file);
        if (open_)
            clip.score = std::make_unique<Score>(std::move(score));
    } else {
        for (const char* extension : {".wav", ".ogg"}) {
            std::ifstream probe(base + extension);
            if (probe) {
                clip.file = base + extension;
                break;
            }
        }
        if (clip.file.empty()) {
            throw std::runtime_error("sound clip \"" + key + "\": no " + base +
                                     ".score, .wav or .ogg");
        }
        if (open_) {
            clip.chunk = Mix_LoadWAV(clip.file.c_str());
            if (clip.chunk == nullptr)
                throw std::runtime_error(clip.file + ": " + Mix_GetError());
        }
    }
    Clip& stored = clips_.emplace(key, std::move(clip)).first->second;
    if (stored.score) {
        if (render)
            Render(stored);
        else
            pending_.push_back(key);
    }
    return stored;
}

void SdlAudioDevice::Render(Clip& clip) {
    const std::unique_ptr<Score> score = std::move(clip.score);
    const std::vector<std::int16_t> mono =
        Synthesizer::ToInt16(Synthesizer::Render(*score, frequency_));
    // Samples in the device's own format, so the mixer plays them as they are.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, frequency_, format_,
                                        static_cast<Uint8>(channels_), frequency_);
    if (built < 0)
        throw std::runtime_error(clip.file + ": " + SDL_GetError());
    const std::size_t bytes = mono.size() * sizeof(std::int16_t);
    clip.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(clip.pcm.data(), mono.data(), bytes);
    std::size_t length = bytes;
    if (built == 1) {
        cvt.buf = clip.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0)
            throw std::runtime_error(clip.file + ": " + SDL_GetError());
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    clip.pcm.resize(length);
    clip.pcm.shrink_to_fit();
    clip.chunk = Mix_QuickLoad_RAW(clip.pcm.data(), static_cast<Uint32>(clip.pcm.size()));
    if (clip.chunk == nullptr)
        throw std::runtime_error(clip.file + ": " + Mix_GetError());
}

}  // namespace rr::sdl
