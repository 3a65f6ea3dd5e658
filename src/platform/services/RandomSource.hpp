#pragma once

#include <cstdint>

namespace rr {

// A source of uniform random numbers. Implementations supply 32 random bits at a time.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // 32 uniformly distributed bits.
    virtual std::uint32_t NextUInt32() = 0;

    // Uniform in [0, 1): 1 is never returned.
    float Value();
    // Uniform in [min, max], both ends included (min when the bits are all 0, max when all 1).
    float Range(float min, float max);
};

}  // namespace rr
