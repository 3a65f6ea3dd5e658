#include "platform/media/Synthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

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
    const float rate = rate_;
    const float secondsPerBeat = secondsPerBeat_;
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
    total_ = total;
    out_.assign(total, 0.0f);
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

std::vector<std::int16_t> Synthesizer::ToInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float clipped = std::clamp(samples[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    }
    return out;
}

}  // namespace rr
