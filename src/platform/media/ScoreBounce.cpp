/*
 * Renders a score to 16-bit samples through Synthesizer and keeps the length of one pass beside
 * them.
 */
#include "platform/media/ScoreBounce.hpp"

#include <algorithm>
#include <cmath>

#include "platform/media/Synthesizer.hpp"

namespace rr {

ScoreBounce ScoreBounce::Render(const Score& score, int sampleRate, float seamSeconds) {
    ScoreBounce bounce;
    bounce.samples = Synthesizer::ToInt16(Synthesizer::Render(score, sampleRate));
    // Taken before the buffer can grow, so it stays the length of one pass.
    bounce.loopSamples = bounce.samples.size();
    bounce.loop = score.loop;
    if (score.loop && !bounce.samples.empty()) {
        // At 48000 Hz a seam of 0.5 s asks for 24000 samples; a negative seam counts as zero.
        const auto wanted = static_cast<std::size_t>(
            std::lround(std::max(0.0f, seamSeconds) * static_cast<float>(sampleRate)));
        const std::size_t seam = std::min(wanted, bounce.loopSamples);
        bounce.samples.insert(bounce.samples.end(), bounce.samples.begin(),
                              bounce.samples.begin() + static_cast<std::ptrdiff_t>(seam));
    }
    return bounce;
}

}  // namespace rr
