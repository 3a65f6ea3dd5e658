#pragma once

// Renders a Score to mono PCM, once, when a clip is loaded.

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
    // Samples as signed 16-bit, clipped.
    static std::vector<std::int16_t> ToInt16(const std::vector<float>& samples);
};

}  // namespace rr
