/*
 * Builds a whole WAV file in memory as a byte string, a 44-byte header followed by the samples.
 * Numbers go through Put16 and Put32, which shift out the low byte first, so the result is
 * little-endian on any machine.
 */
#include "platform/media/WavFile.hpp"

#include <limits>
#include <stdexcept>

namespace rr {
namespace {

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xffu));
    out.push_back(static_cast<char>((value >> 8) & 0xffu));
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
}

}  // namespace

std::string WavFile::Encode(const std::vector<std::int16_t>& samples, int sampleRate) {
    if (sampleRate <= 0)
        throw std::runtime_error("WavFile: the sample rate must be positive");
    constexpr std::uint32_t kHeaderAfterSize = 36;  // "WAVE", the fmt chunk, the data chunk's head
    // Dividing the limit, rather than multiplying the count, avoids overflow here and leaves room
    // to add kHeaderAfterSize to dataBytes in 32 bits.
    if (samples.size() > (std::numeric_limits<std::uint32_t>::max() - kHeaderAfterSize) / 2) {
        throw std::runtime_error("WavFile: " + std::to_string(samples.size()) +
                                 " samples do not fit a WAV file");
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Leaves out the eight bytes of "RIFF" and this field: three samples give 42 in a 50-byte
    // file.
    Put32(out, kHeaderAfterSize + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);        // fmt chunk size
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, rate);      // frames a second
    Put32(out, rate * 2);  // bytes a second
    Put16(out, 2);         // bytes a frame
    Put16(out, 16);        // bits a sample
    out += "data";
    Put32(out, dataBytes);
    for (const std::int16_t sample : samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace rr
