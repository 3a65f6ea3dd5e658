#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/media/Score.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr::sdl {
namespace {

// Frames of the silence a streamed voice's channel plays over and over: a track that plays once
// ends within this much of its last sample.
constexpr std::size_t kSilentFrames = 1024;

}  // namespace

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
    waiting_.assign(8, Waiting{});
    started_.assign(8, nullptr);
    streams_.resize(8);
    renders_ = std::make_unique<ScoreRenderQueue>(frequency_);
    streaming_ = format_ == AUDIO_S16SYS || format_ == AUDIO_F32SYS;
    if (streaming_) {
        const std::size_t bytes = format_ == AUDIO_F32SYS ? 4 : 2;
        silence_.assign(kSilentFrames * static_cast<std::size_t>(channels_) * bytes, 0);
        silentChunk_ =
            Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
        streaming_ = silentChunk_ != nullptr;
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    renders_.reset();  // the worker first: nothing is taken in from here on
    if (open_)
        Mix_HaltChannel(-1);  // and with it every stream's effect
    streams_.clear();
    if (silentChunk_ != nullptr)
        Mix_FreeChunk(silentChunk_);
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
        waiting_.resize(voiceUsed_.size());
        started_.resize(voiceUsed_.size(), nullptr);
        streams_.resize(voiceUsed_.size());
        if (open_)
            Mix_AllocateChannels(static_cast<int>(voiceUsed_.size()));
    }
    voiceUsed_[static_cast<std::size_t>(voice)] = true;
    if (open_)
        Mix_Volume(voice, MIX_MAX_VOLUME);
    return voice;
}

void SdlAudioDevice::DestroyVoice(int voice) {
    if (!ValidVoice(voice))
        return;
    if (open_)
        Mix_HaltChannel(voice);
    DropStream(voice);
    voiceUsed_[static_cast<std::size_t>(voice)] = false;
    waiting_[static_cast<std::size_t>(voice)] = Waiting{};
    started_[static_cast<std::size_t>(voice)] = nullptr;
}

void SdlAudioDevice::Preload(std::string_view clip) {
    Load(clip);
}

void SdlAudioDevice::Play(int voice, std::string_view clip, bool loop) {
    Clip& loaded = Load(clip);
    if (!open_ || !ValidVoice(voice))
        return;
    Waiting& waiting = waiting_[static_cast<std::size_t>(voice)];
    if (loaded.score && streaming_) {
        waiting = Waiting{};
        StartStream(voice, loaded, loop);
        return;
    }
    DropStream(voice);
    if (loaded.chunk != nullptr) {
        waiting = Waiting{};
        StartVoice(voice, loaded, loop);
        return;
    }
    // Not rendered yet: whatever the voice played stops now, and the clip starts once it is in.
    Mix_HaltChannel(voice);
    waiting.clip = std::string(clip);
    waiting.loop = loop;
    Render(waiting.clip, loaded);
    renders_->Hurry(clip);
}

void SdlAudioDevice::Render(const std::string& key, Clip& clip) {
    if (clip.chunk != nullptr || clip.rendering || !clip.score)
        return;
    clip.rendering = true;
    renders_->Add(key, clip.score);
}

std::shared_ptr<const Synthesizer::Stream::Table> SdlAudioDevice::TableOf(Clip& clip) {
    if (!clip.table) {
        // Played before its slices are done: what is left is built now, the same table.
        if (!clip.building)
            clip.building = std::make_unique<Synthesizer::Stream::TableSteps>(clip.score, frequency_);
        while (!clip.building->Step(static_cast<std::size_t>(-1))) {
        }
        clip.table = clip.building->Take();
        clip.building.reset();
    }
    return clip.table;
}

void SdlAudioDevice::BuildTables() {
    for (auto& [key, clip] : clips_) {
        if (!clip.building)
            continue;
        if (clip.building->Step(kTableSlice)) {
            clip.table = clip.building->Take();
            clip.building.reset();
        }
        return;
    }
}

std::size_t SdlAudioDevice::TablesBuilding() const {
    return static_cast<std::size_t>(std::count_if(
        clips_.begin(), clips_.end(), [](const auto& entry) { return entry.second.building != nullptr; }));
}

void SdlAudioDevice::StartStream(int voice, Clip& clip, bool loop) {
    const auto v = static_cast<std::size_t>(voice);
    auto table = TableOf(clip);
    // Halting the channel drops the effect of whatever it played, stream or clip, and the mixer
    // is done with that stream once the call returns.
    Mix_HaltChannel(voice);
    auto stream = std::make_unique<VoiceStream>(std::move(table), loop);
    stream->format = format_;
    stream->channels = channels_;
    stream->mono.resize(Synthesizer::Stream::kWindow);
    streams_[v] = std::move(stream);
    // The effect goes on before the channel starts, so the mixer never plays its silence bare.
    if (Mix_RegisterEffect(voice, &SdlAudioDevice::StreamEffect, nullptr, streams_[v].get()) ==
        0) {
        streams_[v].reset();
        throw std::runtime_error(clip.file + ": " + Mix_GetError());
    }
    const std::size_t length = streams_[v]->stream.Length();
    const int loops =
        loop ? -1
             : static_cast<int>(std::max<std::size_t>(
                   (length + kSilentFrames - 1) / kSilentFrames, 1) - 1);
    started_[v] = &clip;
    Mix_PlayChannel(voice, silentChunk_, loops);
    if (paused_)
        Mix_Pause(voice);
}

void SdlAudioDevice::DropStream(int voice) {
    auto& stream = streams_[static_cast<std::size_t>(voice)];
    if (!stream)
        return;
    Mix_HaltChannel(voice);
    stream.reset();
    started_[static_cast<std::size_t>(voice)] = nullptr;
}

void SdlAudioDevice::StreamEffect(int channel, void* stream, int length, void* voice) {
    (void)channel;
    // On the audio thread, with the mixer locked: the frame thread only replaces or drops a
    // stream after halting its channel, which waits for this to return.
    static_cast<VoiceStream*>(voice)->Fill(static_cast<std::uint8_t*>(stream),
                                           static_cast<std::size_t>(std::max(length, 0)));
}

void SdlAudioDevice::VoiceStream::Next(std::int16_t* out, std::size_t count) {
    const std::size_t length = stream.Length();
    while (count > 0) {
        if (done || length == 0) {
            std::fill(out, out + count, std::int16_t{0});
            return;
        }
        const std::size_t n = std::min(count, length - played);
        stream.Read(out, n);
        out += n;
        count -= n;
        played += n;
        if (played < length)
            continue;
        played = 0;
        if (!loop)
            done = true;
        else if (!stream.Loops())
            stream.Restart();  // a clip that plays once, looped by its voice: tails and all
    }
}

void SdlAudioDevice::VoiceStream::Fill(std::uint8_t* out, std::size_t bytes) {
    const bool floats = format == AUDIO_F32SYS;
    const std::size_t sampleBytes = floats ? sizeof(float) : sizeof(std::int16_t);
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    std::size_t frames = bytes / (sampleBytes * width);
    if (!floats && width == 1) {
        std::int16_t samples[Synthesizer::Stream::kWindow];
        // The device's own buffer may not be aligned for samples: copy through a window.
        while (frames > 0) {
            const std::size_t n = std::min(frames, std::size(samples));
            Next(samples, n);
            std::memcpy(out, samples, n * sizeof(std::int16_t));
            out += n * sizeof(std::int16_t);
            frames -= n;
        }
        return;
    }
    while (frames > 0) {
        const std::size_t n = std::min(frames, mono.size());
        Next(mono.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t c = 0; c < width; ++c) {
                if (floats) {
                    // As SDL converts 16-bit samples to float.
                    const float v = static_cast<float>(mono[i]) * (1.0f / 32768.0f);
                    std::memcpy(out, &v, sizeof v);
                } else {
                    std::memcpy(out, &mono[i], sizeof(std::int16_t));
                }
                out += sampleBytes;
            }
        }
        frames -= n;
    }
}

std::size_t SdlAudioDevice::StreamCount() const {
    return static_cast<std::size_t>(
        std::count_if(streams_.begin(), streams_.end(), [](const auto& s) { return s != nullptr; }));
}

void SdlAudioDevice::ReleaseSilent() {
    for (std::size_t voice = 0; voice < streams_.size(); ++voice) {
        if (streams_[voice] && Mix_Playing(static_cast<int>(voice)) == 0)
            DropStream(static_cast<int>(voice));
    }
    for (auto& [key, clip] : clips_) {
        if (clip.chunk == nullptr || !clip.score)
            continue;  // not rendered, or a short clip or file that is kept
        bool wanted = false;
        for (std::size_t voice = 0; voice < waiting_.size() && !wanted; ++voice) {
            wanted = waiting_[voice].clip == key ||
                     (started_[voice] == &clip && Mix_Playing(static_cast<int>(voice)) != 0);
        }
        if (wanted)
            continue;
        Mix_FreeChunk(clip.chunk);  // the mixer lets go of it first
        clip.chunk = nullptr;
        clip.mono = {};
        clip.pcm = {};
        for (const Clip*& started : started_) {
            if (started == &clip)
                started = nullptr;
        }
    }
}

std::size_t SdlAudioDevice::ClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, clip] : clips_)
        bytes += clip.mono.size() * sizeof(std::int16_t) + clip.pcm.size();
    return bytes;
}

void SdlAudioDevice::StartVoice(int voice, const Clip& clip, bool loop) {
    started_[static_cast<std::size_t>(voice)] = &clip;
    Mix_PlayChannel(voice, clip.chunk, loop ? -1 : 0);
    // A voice started while the app is in the background holds its place with the others.
    if (paused_)
        Mix_Pause(voice);
}

void SdlAudioDevice::Stop(int voice) {
    if (!open_ || !ValidVoice(voice))
        return;
    Mix_HaltChannel(voice);
    DropStream(voice);
    waiting_[static_cast<std::size_t>(voice)] = Waiting{};
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (!open_ || !ValidVoice(voice))
        return;
    // NaN and infinities become silence. A volume of 0.5 gives 64 of the mixer's 128.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(voice, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (!open_)
        return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (!open_ || !ValidVoice(voice))
        return false;
    return !waiting_[static_cast<std::size_t>(voice)].clip.empty() || Mix_Playing(voice) != 0;
}

int SdlAudioDevice::Poll() {
    if (!renders_)
        return 0;
    if (renders_->Outstanding() == 0)
        BuildTables();
    renders_->Collect(rendered_);
    int taken = 0;
    for (ScoreRenderQueue::Rendered& r : rendered_) {
        const auto it = clips_.find(r.key);
        if (it == clips_.end())
            continue;
        Clip& clip = it->second;
        if (r.error) {
            try {
                std::rethrow_exception(r.error);
            } catch (const std::exception& e) {
                throw std::runtime_error(clip.file + ": " + e.what());
            }
        }
        clip.rendering = false;
        TakeIn(clip, std::move(r.samples));
        ++taken;
        for (std::size_t voice = 0; voice < waiting_.size(); ++voice) {
            Waiting& waiting = waiting_[voice];
            if (waiting.clip != r.key)
                continue;
            StartVoice(static_cast<int>(voice), clip, waiting.loop);
            waiting = Waiting{};
        }
    }
    rendered_.clear();
    ReleaseSilent();
    return taken;
}

void SdlAudioDevice::WaitForRenders() {
    if (!renders_)
        return;
    renders_->WaitIdle();
    Poll();
}

std::size_t SdlAudioDevice::PendingCount() const {
    return renders_ ? renders_->Outstanding() : 0;
}

SdlAudioDevice::Clip& SdlAudioDevice::Load(std::string_view name) {
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end())
        return it->second;
    Clip clip;
    const std::string base = assetsDir_ + "/" + key;
    std::string text;
    std::shared_ptr<const Score> score;
    if (ReadWholeFile(base + ".score", text)) {
        clip.file = base + ".score";
        // Without a device there is nothing to render into: parsing validates the score.
        Score parsed = Score::Parse(text, clip.file);
        if (open_) {
            score = std::make_shared<const Score>(std::move(parsed));
            if (score->Beats() * score->SecondsPerBeat() > kKeptSeconds) {
                if (streaming_) {
                    clip.building =
                        std::make_unique<Synthesizer::Stream::TableSteps>(score, frequency_);
                }
                clip.score = std::move(score);  // streamed, or rendered when played
                score = nullptr;
            }
        }
    } else {
        for (const char* extension : {".wav", ".ogg"}) {
            std::error_code ignored;
            if (std::filesystem::is_regular_file(base + extension, ignored)) {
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
    if (score) {
        stored.rendering = true;
        renders_->Add(key, std::move(score));
    }
    return stored;
}

void SdlAudioDevice::TakeIn(Clip& clip, std::vector<std::int16_t>&& mono) {
    // Samples in the device's own format, so the mixer plays them as they are. The device is
    // opened as 16-bit mono, so they are normally kept as they came.
    SDL_AudioCVT cvt;
    // 0 means no conversion is needed. The frequency is the same on both sides, so only the format
    // and channels can change.
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, frequency_, format_,
                                        static_cast<Uint8>(channels_), frequency_);
    if (built < 0)
        throw std::runtime_error(clip.file + ": " + SDL_GetError());
    const std::size_t bytes = mono.size() * sizeof(std::int16_t);
    Uint8* data = nullptr;
    std::size_t length = bytes;
    if (built == 0) {
        clip.mono = std::move(mono);
        data = reinterpret_cast<Uint8*>(clip.mono.data());
    } else {
        // SDL converts in place, so the buffer must hold the largest intermediate size. 1000 mono
        // samples are 2000 bytes and become 4000 in 16-bit stereo.
        clip.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(clip.pcm.data(), mono.data(), bytes);
        mono = {};
        cvt.buf = clip.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0)
            throw std::runtime_error(clip.file + ": " + SDL_GetError());
        length = static_cast<std::size_t>(cvt.len_cvt);
        clip.pcm.resize(length);
        // This may move the buffer, so the pointer for the chunk is taken after it.
        clip.pcm.shrink_to_fit();
        data = clip.pcm.data();
    }
    // The chunk borrows the samples, so the vector must stay untouched while the chunk lives.
    clip.chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(length));
    if (clip.chunk == nullptr)
        throw std::runtime_error(clip.file + ": " + Mix_GetError());
}

}  // namespace rr::sdl
