#include "platform/media/Synthesizer.hpp"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace rr {
namespace {

float Envelope(const ScoreChannel& channel, float t, float gateTime) {
    auto held = [&](float at) {
        if (at < channel.attack)
            return at / channel.attack;
        const float afterAttack = at - channel.attack;
        if (afterAttack < channel.decay) {
            return 1.0f - (1.0f - channel.sustain) * afterAttack / channel.decay;
        }
        return channel.sustain;
    };
    if (t < gateTime)
        return held(t);
    if (channel.release <= 0.0f)
        return 0.0f;
    const float fall = (t - gateTime) / channel.release;
    return fall >= 1.0f ? 0.0f : held(gateTime) * (1.0f - fall);
}

// 15-bit linear-feedback noise, stepped 16 times per cycle of the note's frequency.
struct Noise {
    std::uint16_t state = 1;
    float Step() {
        const std::uint16_t bit = ((state >> 0) ^ (state >> 1)) & 1u;
        state = static_cast<std::uint16_t>((state >> 1) | (bit << 14));
        return (state & 1u) ? 1.0f : -1.0f;
    }
};

// One sample of a note's wave, moving its state on. Every way of rendering goes through here,
// so they all give the same samples.
inline float WaveSample(const ScoreChannel& channel, float step, float noiseStep, float& phase,
                        float& noisePhase, float& noiseValue, Noise& noise) {
    float value = 0.0f;
    switch (channel.wave) {
        case Wave::Square:
            value = phase < channel.duty ? 1.0f : -1.0f;
            break;
        case Wave::Triangle:
            value = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
            break;
        case Wave::Saw:
            value = 2.0f * phase - 1.0f;
            break;
        case Wave::Noise:
            noisePhase += noiseStep;
            while (noisePhase >= 1.0f) {
                noisePhase -= 1.0f;
                noiseValue = noise.Step();
            }
            value = noiseValue;
            break;
    }
    phase += step;
    if (phase >= 1.0f)
        phase -= 1.0f;
    return value;
}

// The clip's length in samples; throws when the score is beyond what a clip may be.
std::size_t ClipSamples(const Score& score, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const float secondsPerBeat = score.SecondsPerBeat();
    // Parse() keeps scores within this; one built in code is held to the same bound rather than
    // allocating whatever it asks for.
    if (!(score.Beats() * secondsPerBeat <= Score::kMaxSeconds) || sampleRate <= 0 ||
        sampleRate > 192000) {
        throw std::runtime_error("Synthesizer: a clip of " +
                                 std::to_string(score.Beats() * secondsPerBeat) + " s at " +
                                 std::to_string(sampleRate) + " Hz is beyond what a clip may be");
    }
    const auto barSamples =
        static_cast<std::size_t>(std::lround(score.Beats() * secondsPerBeat * rate));
    std::size_t total = barSamples;
    if (!score.loop) {
        for (const ScoreChannel& channel : score.channels) {
            for (const ScoreNote& note : channel.notes) {
                if (note.frequency <= 0.0f)
                    continue;
                const float end =
                    (note.startBeat + note.beats * channel.gate) * secondsPerBeat + channel.release;
                total = std::max(total, static_cast<std::size_t>(std::ceil(end * rate)));
            }
        }
    }
    return total;
}

}  // namespace

std::vector<float> Synthesizer::Render(const Score& score, int sampleRate) {
    Steps steps(score, sampleRate);
    while (!steps.Step(static_cast<std::size_t>(-1))) {
    }
    return steps.Take();
}

Synthesizer::Steps::Steps(const Score& score, int sampleRate)
    : score_(score),
      rate_(static_cast<float>(sampleRate)),
      secondsPerBeat_(score.SecondsPerBeat()) {
    total_ = ClipSamples(score, sampleRate);
    out_.assign(total_, 0.0f);
}

bool Synthesizer::Steps::Done() const {
    return total_ == 0 || channel_ >= score_.channels.size();
}

bool Synthesizer::Steps::Step(std::size_t samples) {
    const float rate = rate_;
    const float secondsPerBeat = secondsPerBeat_;
    const std::size_t total = total_;
    std::vector<float>& out = out_;
    std::size_t done = 0;
    while (!Done() && done < samples) {
        const ScoreChannel& channel = score_.channels[channel_];
        if (note_ >= channel.notes.size()) {
            ++channel_;
            note_ = 0;
            noise_ = 1;  // each channel's noise starts afresh
            continue;
        }
        const ScoreNote& note = channel.notes[note_++];
        if (note.frequency <= 0.0f)
            continue;
        Noise noise{noise_};
        const float gateTime = note.beats * channel.gate * secondsPerBeat;
        const auto length =
            static_cast<std::size_t>(std::ceil((gateTime + channel.release) * rate));
        const auto start =
            static_cast<std::size_t>(std::lround(note.startBeat * secondsPerBeat * rate));
        const float step = note.frequency / rate;
        const float noiseStep = step * 16.0f;
        float phase = 0.0f;
        float noisePhase = 0.0f;
        float noiseValue = noise.Step();
        for (std::size_t i = 0; i < length; ++i) {
            const float t = static_cast<float>(i) / rate;
            const float level = Envelope(channel, t, gateTime);
            const float value =
                WaveSample(channel, step, noiseStep, phase, noisePhase, noiseValue, noise);
            std::size_t at = start + i;
            if (at >= total) {
                if (!score_.loop)
                    break;
                at %= total;
            }
            out[at] += value * level * channel.volume;
        }
        noise_ = noise.state;
        done += length;
    }
    return Done();
}

std::int16_t Synthesizer::ToInt16(float sample) {
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

std::vector<std::int16_t> Synthesizer::ToInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = ToInt16(samples[i]);
    return out;
}

Synthesizer::Stream::Stream(std::shared_ptr<const Score> score, int sampleRate)
    : score_(std::move(score)), rate_(static_cast<float>(sampleRate)) {
    const Score& s = *score_;
    total_ = ClipSamples(s, sampleRate);
    const float rate = rate_;
    const float secondsPerBeat = s.SecondsPerBeat();
    for (std::size_t c = 0; c < s.channels.size(); ++c) {
        const ScoreChannel& channel = s.channels[c];
        std::uint16_t noiseState = 1;  // each channel's noise starts afresh
        for (const ScoreNote& note : channel.notes) {
            if (note.frequency <= 0.0f)
                continue;
            Note n;
            n.channel = static_cast<std::uint32_t>(c);
            n.gateTime = note.beats * channel.gate * secondsPerBeat;
            n.length = static_cast<std::size_t>(std::ceil((n.gateTime + channel.release) * rate));
            n.start = static_cast<std::size_t>(std::lround(note.startBeat * secondsPerBeat * rate));
            n.step = note.frequency / rate;
            n.noise = noiseState;
            if (channel.wave == Wave::Noise) {
                // The noise runs on from note to note, through every sample a whole render
                // walks, the one it stops at included: the next note starts where it left off.
                std::size_t walked = n.length;
                if (!s.loop && n.start + n.length > total_)
                    walked = std::min(n.length, (n.start >= total_ ? 0 : total_ - n.start) + 1);
                Noise noise{noiseState};
                float noiseValue = noise.Step();
                float phase = 0.0f;
                float noisePhase = 0.0f;
                for (std::size_t i = 0; i < walked; ++i)
                    WaveSample(channel, n.step, n.step * 16.0f, phase, noisePhase, noiseValue, noise);
                noiseState = noise.state;
            }
            notes_.push_back(n);
        }
    }
    tones_.assign(notes_.size(), Tone{});
    byStart_.resize(notes_.size());
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        byStart_[i] = static_cast<std::uint32_t>(i);
        longest_ = std::max(longest_, notes_[i].length);
        if (s.loop && notes_[i].start + notes_[i].length > total_)
            wrapping_.push_back(static_cast<std::uint32_t>(i));
    }
    std::stable_sort(byStart_.begin(), byStart_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return notes_[a].start < notes_[b].start;
    });
    sounding_.reserve(notes_.size());
    window_.assign(kWindow, 0.0f);
}

void Synthesizer::Stream::Read(std::int16_t* out, std::size_t count) {
    while (count > 0) {
        if (total_ == 0 || Finished()) {
            std::fill(out, out + count, std::int16_t{0});
            return;
        }
        const std::size_t n = std::min({count, kWindow, total_ - position_});
        RenderWindow(position_, n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = ToInt16(window_[i]);
        out += n;
        count -= n;
        position_ += n;
        if (score_->loop && position_ >= total_)
            position_ = 0;
    }
}

void Synthesizer::Stream::RenderWindow(std::size_t from, std::size_t count) {
    std::fill(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
    const std::size_t to = from + count;
    // The notes that start before the window's end and may still sound in it.
    const std::size_t earliest = from > longest_ ? from - longest_ : 0;
    auto first = std::lower_bound(byStart_.begin(), byStart_.end(), earliest,
                                  [&](std::uint32_t n, std::size_t at) { return notes_[n].start < at; });
    sounding_.clear();
    for (auto it = first; it != byStart_.end() && notes_[*it].start < to; ++it) {
        if (notes_[*it].start + notes_[*it].length > from)
            sounding_.push_back(*it);
    }
    sounding_.insert(sounding_.end(), wrapping_.begin(), wrapping_.end());
    // A sample sums its notes in the order a whole render adds them.
    std::sort(sounding_.begin(), sounding_.end());
    sounding_.erase(std::unique(sounding_.begin(), sounding_.end()), sounding_.end());
    const bool loop = score_->loop;
    for (const std::uint32_t n : sounding_) {
        const Note& note = notes_[n];
        if (!loop) {
            const std::size_t end = std::min(note.length, total_ - std::min(note.start, total_));
            const std::size_t lo = from > note.start ? from - note.start : 0;
            const std::size_t hi = std::min(end, to > note.start ? to - note.start : 0);
            if (lo < hi)
                AddNote(n, lo, hi, from);
            continue;
        }
        // In a loop a note sounds at (start + i) mod the loop's length: pass by pass, the
        // window's samples are i = from + pass * total - start onwards.
        for (std::size_t pass = 0;; ++pass) {
            const std::size_t at = from + pass * total_;
            if (at >= note.start + note.length)
                break;
            const std::size_t lo = at > note.start ? at - note.start : 0;
            const std::size_t hi =
                std::min(note.length, at + count > note.start ? at + count - note.start : 0);
            if (lo < hi)
                AddNote(n, lo, hi, from);
        }
    }
}

void Synthesizer::Stream::AddNote(std::size_t n, std::size_t first, std::size_t last,
                                  std::size_t from) {
    const Note& note = notes_[n];
    const ScoreChannel& channel = score_->channels[note.channel];
    const float rate = rate_;
    const float noiseStep = note.step * 16.0f;
    Tone& tone = tones_[n];
    Noise noise{tone.noise};
    if (!tone.begun || tone.next > first) {
        tone = Tone{};
        tone.begun = true;
        noise = Noise{note.noise};
        tone.noiseValue = noise.Step();
    }
    // A note picked up part way (the first window it sounds in, the tail of a loop's last
    // notes) is walked to there: its phase is a running sum, and so must be the same sum.
    for (; tone.next < first; ++tone.next)
        WaveSample(channel, note.step, noiseStep, tone.phase, tone.noisePhase, tone.noiseValue, noise);
    for (std::size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float level = Envelope(channel, t, note.gateTime);
        const float value =
            WaveSample(channel, note.step, noiseStep, tone.phase, tone.noisePhase, tone.noiseValue, noise);
        std::size_t at = note.start + i;
        if (at >= total_)
            at %= total_;
        window_[at - from] += value * level * channel.volume;
    }
    tone.next = last;
    tone.noise = noise.state;
}

}  // namespace rr
