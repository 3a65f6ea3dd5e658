// A score as loaded for a clip: parse, then render with the synthesiser (at a low sample rate, to
// keep each run short; the bounds on a score hold at any rate) and convert to 16-bit.
//
// fuzz-seeds: assets/Audio

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/media/Synthesizer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const rr::Score score =
            rr::Score::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "F");
        const std::vector<float> samples = rr::Synthesizer::Render(score, 2000);
        rr::Synthesizer::ToInt16(samples);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
