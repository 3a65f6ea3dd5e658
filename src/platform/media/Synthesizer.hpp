#pragma once

// Renders a Score to mono PCM, once, when a clip is loaded: whole, or in steps of a bounded
// amount of work (where there is no thread to render on, a frame does one step).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/Score.hpp"

namespace rr {

class Synthesizer {
public:
    // Samples in -1..1 at `sampleRate`. The length is the score's bars, plus the last release
    // tail unless the score loops (then tails wrap round to the start, so the loop is seamless).
    // Each note starts its wave at phase 0 and follows the channel's ADSR envelope: it rises
    // linearly over `attack`, falls to `sustain` over `decay`, holds until `gate` of its length,
    // then falls linearly to silence over `release`.
    static std::vector<float> Render(const Score& score, int sampleRate);

    // The same render, a few notes at a time; the result is the same samples as Render's.
    class Steps {
    public:
        // Throws as Render does. `score` must outlive this.
        Steps(const Score& score, int sampleRate);
        // Renders whole notes until about `samples` samples of notes are done (at least one
        // note); returns whether the render is finished.
        bool Step(std::size_t samples);
        bool Done() const;
        // The samples. Precondition: Done().
        std::vector<float> Take() { return std::move(out_); }

    private:
        const Score& score_;
        float rate_;
        float secondsPerBeat_;
        std::size_t total_ = 0;
        std::size_t channel_ = 0;
        std::size_t note_ = 0;
        std::uint16_t noise_ = 1;  // the channel's noise state, carried from note to note
        std::vector<float> out_;
    };
    // Samples as signed 16-bit, clipped.
    static std::vector<std::int16_t> ToInt16(const std::vector<float>& samples);
};

}  // namespace rr
