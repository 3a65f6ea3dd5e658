#pragma once

// A score rendered as the audio check measures it. A clip that plays once is the clip as the
// game plays it. A looping clip is one loop followed by the first `seamSeconds` of the next, so
// that the join the player hears over and over lies inside the file, at `loopSamples`.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/Score.hpp"

namespace rr {

struct ScoreBounce {
    std::vector<std::int16_t> samples;
    // One pass of the clip: the whole clip when it plays once, one loop when it repeats.
    std::size_t loopSamples = 0;
    bool loop = false;

    // Renders with Synthesizer at `sampleRate`; the seam part is cut to the loop's length when
    // the loop is shorter than `seamSeconds`.
    static ScoreBounce Render(const Score& score, int sampleRate, float seamSeconds);
};

}  // namespace rr
