/*
 * Steps a 64-bit counter that wraps on overflow and scrambles a copy of it for each output.
 */
#include "platform/services/SeededRandomSource.hpp"

#include "platform/services/Uuid.hpp"

namespace rr {

SeededRandomSource SeededRandomSource::FromOsEntropy() {
    std::uint64_t seed = 0;
    Uuid::SecureRandomBytes(&seed, sizeof seed);
    return SeededRandomSource(seed);
}

std::uint32_t SeededRandomSource::NextUInt32() {
    state_ += 0x9E3779B97F4A7C15ull;
    // Mixing works on a copy, so state_ remains a plain counter.
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

}  // namespace rr
