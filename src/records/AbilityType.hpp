#pragma once

#include <cstdint>

namespace rr {

// How a learned ability acts: its parameters are added to the hero's parameters (Add), added
// at every later level-up (GrowBonous), or added to the parameter limits (LimitRelease).
enum class AbilityType : std::int32_t {
    Add = 0,
    GrowBonous = 1,
    LimitRelease = 2,
};

}  // namespace rr
