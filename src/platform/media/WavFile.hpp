#pragma once

// 16-bit PCM WAV files, for the tools that hand rendered clips to outside measuring programs.

#include <cstdint>
#include <string>
#include <vector>

namespace rr {

class WavFile {
public:
    // The bytes of a mono 16-bit little-endian PCM WAV file holding `samples` at `sampleRate`.
    // Throws std::runtime_error when the rate is not positive or the data would not fit the
    // format's 32-bit sizes.
    static std::string Encode(const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace rr
