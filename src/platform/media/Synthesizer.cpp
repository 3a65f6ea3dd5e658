#include "platform/media/Synthesizer.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstring>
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
    // The fall starts from the level held at gateTime, not from sustain, so a note let go during
    // its attack does not jump: from 0.4, halfway through the release, it gives 0.2.
    const float fall = (t - gateTime) / channel.release;
    return fall >= 1.0f ? 0.0f : held(gateTime) * (1.0f - fall);
}

// 15-bit linear-feedback noise, stepped 16 times per cycle of the note's frequency.
struct Noise {
    std::uint16_t state = 1;
    float Step() {
        // The seed must not be zero, because zero would only ever produce zero. From 1 the first
        // step gives 0x4000, whose low bit is clear, so the value is -1.
        const std::uint16_t bit = ((state >> 0) ^ (state >> 1)) & 1u;
        state = static_cast<std::uint16_t>((state >> 1) | (bit << 14));
        return (state & 1u) ? 1.0f : -1.0f;
    }
};

// The noise's state after `steps` steps from `state`, at the cost of a few dozen: a step is
// linear over the state's 15 bits, so the jumps of 1, 2, 4 ... steps are 15 by 15 bit matrices,
// computed once, and a note's steps are their product.
std::uint16_t NoiseAfter(std::uint16_t state, std::uint64_t steps) {
    using Map = std::array<std::uint16_t, 15>;  // the image of each bit
    const auto apply = [](const Map& map, std::uint16_t s) {
        std::uint16_t out = 0;
        for (std::size_t bit = 0; bit < 15; ++bit) {
            if ((s >> bit) & 1u)
                out = static_cast<std::uint16_t>(out ^ map[bit]);
        }
        return out;
    };
    static const std::array<Map, 64> jumps = [&apply] {
        std::array<Map, 64> out{};
        for (std::size_t bit = 0; bit < 15; ++bit) {
            Noise one{static_cast<std::uint16_t>(1u << bit)};
            one.Step();
            out[0][bit] = one.state;
        }
        for (std::size_t j = 1; j < out.size(); ++j) {
            for (std::size_t bit = 0; bit < 15; ++bit)
                out[j][bit] = apply(out[j - 1], apply(out[j - 1], static_cast<std::uint16_t>(1u << bit)));
        }
        return out;
    }();
    for (std::size_t j = 0; steps != 0; ++j, steps >>= 1) {
        if (steps & 1u)
            state = apply(jumps[j], state);
    }
    return state;
}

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

namespace {

std::shared_ptr<const Synthesizer::Stream::Table> WholeTable(std::shared_ptr<const Score> score,
                                                             int sampleRate) {
    Synthesizer::Stream::TableSteps steps(std::move(score), sampleRate);
    while (!steps.Step(static_cast<std::size_t>(-1))) {
    }
    return steps.Take();
}

}  // namespace

Synthesizer::Stream::TableSteps::TableSteps(std::shared_ptr<const Score> score, int sampleRate)
    : table_(std::make_shared<Table>()) {
    table_->total_ = ClipSamples(*score, sampleRate);
    table_->score_ = std::move(score);
    table_->rate_ = static_cast<float>(sampleRate);
}

bool Synthesizer::Stream::TableSteps::Step(std::size_t samples) {
    if (done_)
        return true;
    Table& t = *table_;
    const Score& s = *t.score_;
    const float rate = t.rate_;
    const float secondsPerBeat = s.SecondsPerBeat();
    std::size_t walkedInStep = 0;
    bool first = true;
    while (channel_ < s.channels.size() && (first || walkedInStep < samples)) {
        const ScoreChannel& channel = s.channels[channel_];
        if (note_ >= channel.notes.size()) {
            ++channel_;
            note_ = 0;
            noise_ = 1;  // each channel's noise starts afresh
            continue;
        }
        const ScoreNote& note = channel.notes[note_++];
        if (note.frequency <= 0.0f)
            continue;
        first = false;
        Table::Note n;
        n.channel = static_cast<std::uint32_t>(channel_);
        n.gateTime = note.beats * channel.gate * secondsPerBeat;
        n.length = static_cast<std::size_t>(std::ceil((n.gateTime + channel.release) * rate));
        n.start = static_cast<std::size_t>(std::lround(note.startBeat * secondsPerBeat * rate));
        n.step = note.frequency / rate;
        n.noise = noise_;
        if (channel.wave == Wave::Noise) {
            // The noise runs on from note to note, through every sample a whole render walks,
            // the one it stops at included: the next note starts where it left off.
            std::size_t walked = n.length;
            if (!s.loop && n.start + n.length > t.total_)
                walked = std::min(n.length, (n.start >= t.total_ ? 0 : t.total_ - n.start) + 1);
            // Only how often the noise steps matters here, and that depends on the note's pitch
            // and length alone (its noise phase starts at 0): a drum part's many like hits
            // walk their samples once.
            const float noiseStep = n.step * 16.0f;
            std::uint32_t stepBits = 0;
            static_assert(sizeof stepBits == sizeof noiseStep);
            std::memcpy(&stepBits, &noiseStep, sizeof stepBits);
            const std::uint64_t key = (static_cast<std::uint64_t>(walked) << 32) | stepBits;
            auto known = noiseSteps_.find(key);
            if (known == noiseSteps_.end()) {
                std::size_t steps = 0;
                float noisePhase = 0.0f;
                // The same sums as WaveSample's, so the same count.
                for (std::size_t i = 0; i < walked; ++i) {
                    noisePhase += noiseStep;
                    while (noisePhase >= 1.0f) {
                        noisePhase -= 1.0f;
                        ++steps;
                    }
                }
                known = noiseSteps_.emplace(key, steps).first;
                walkedInStep += walked;
            }
            // The note's first value, then one a step.
            noise_ = NoiseAfter(noise_, std::uint64_t{1} + known->second);
            walkedInStep += 16;
        }
        t.notes_.push_back(n);
    }
    if (channel_ < s.channels.size())
        return false;
    t.byStart_.resize(t.notes_.size());
    for (std::size_t i = 0; i < t.notes_.size(); ++i) {
        t.byStart_[i] = static_cast<std::uint32_t>(i);
        t.longest_ = std::max(t.longest_, t.notes_[i].length);
        if (s.loop && t.notes_[i].start + t.notes_[i].length > t.total_)
            t.wrapping_.push_back(static_cast<std::uint32_t>(i));
    }
    std::stable_sort(t.byStart_.begin(), t.byStart_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return t.notes_[a].start < t.notes_[b].start;
    });
    t.notes_.shrink_to_fit();
    noiseSteps_ = {};
    done_ = true;
    return true;
}

Synthesizer::Stream::Stream(std::shared_ptr<const Score> score, int sampleRate)
    : Stream(WholeTable(std::move(score), sampleRate)) {}

Synthesizer::Stream::Stream(std::shared_ptr<const Table> table) : table_(std::move(table)) {
    tones_.assign(table_->notes_.size(), Tone{});
    sounding_.reserve(table_->notes_.size());
    window_.assign(kWindow, 0.0f);
}

void Synthesizer::Stream::Read(std::int16_t* out, std::size_t count) {
    const std::size_t total = table_->total_;
    const bool loop = table_->score_->loop;
    while (count > 0) {
        if (total == 0 || Finished()) {
            std::fill(out, out + count, std::int16_t{0});
            return;
        }
        const std::size_t n = std::min({count, kWindow, total - position_});
        RenderWindow(position_, n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = ToInt16(window_[i]);
        out += n;
        count -= n;
        position_ += n;
        if (loop && position_ >= total)
            position_ = 0;
    }
}

void Synthesizer::Stream::RenderWindow(std::size_t from, std::size_t count) {
    const Table& t = *table_;
    const auto& notes = t.notes_;
    const auto& byStart = t.byStart_;
    const std::size_t total = t.total_;
    std::fill(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
    const std::size_t to = from + count;
    // The notes that start before the window's end and may still sound in it.
    const std::size_t earliest = from > t.longest_ ? from - t.longest_ : 0;
    auto first = std::lower_bound(byStart.begin(), byStart.end(), earliest,
                                  [&](std::uint32_t n, std::size_t at) { return notes[n].start < at; });
    sounding_.clear();
    for (auto it = first; it != byStart.end() && notes[*it].start < to; ++it) {
        if (notes[*it].start + notes[*it].length > from)
            sounding_.push_back(*it);
    }
    sounding_.insert(sounding_.end(), t.wrapping_.begin(), t.wrapping_.end());
    // A sample sums its notes in the order a whole render adds them.
    std::sort(sounding_.begin(), sounding_.end());
    sounding_.erase(std::unique(sounding_.begin(), sounding_.end()), sounding_.end());
    const bool loop = t.score_->loop;
    for (const std::uint32_t n : sounding_) {
        const Table::Note& note = notes[n];
        if (!loop) {
            const std::size_t end = std::min(note.length, total - std::min(note.start, total));
            const std::size_t lo = from > note.start ? from - note.start : 0;
            const std::size_t hi = std::min(end, to > note.start ? to - note.start : 0);
            if (lo < hi)
                AddNote(n, lo, hi, from);
            continue;
        }
        // In a loop a note sounds at (start + i) mod the loop's length: pass by pass, the
        // window's samples are i = from + pass * total - start onwards.
        for (std::size_t pass = 0;; ++pass) {
            const std::size_t at = from + pass * total;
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
    const Table& table = *table_;
    const Table::Note& note = table.notes_[n];
    const ScoreChannel& channel = table.score_->channels[note.channel];
    const float rate = table.rate_;
    const std::size_t total = table.total_;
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
        if (at >= total)
            at %= total;
        window_[at - from] += value * level * channel.volume;
    }
    tone.next = last;
    tone.noise = noise.state;
}

}  // namespace rr
