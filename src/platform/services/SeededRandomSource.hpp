#pragma once

#include <cstdint>

#include "platform/services/RandomSource.hpp"

namespace rr {

// A reproducible random source (SplitMix64): the same seed gives the same numbers on every
// platform. FromOsEntropy() seeds it from the system's secure random source for play.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : state_(seed) {}
    static SeededRandomSource FromOsEntropy();

    std::uint32_t NextUInt32() override;

private:
    std::uint64_t state_;
};

}  // namespace rr
