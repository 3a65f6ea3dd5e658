#include "platform/services/RandomSource.hpp"

namespace rr {

namespace {

// 24 bits: every value is exact in a float.
constexpr float kSteps = 16777216.0f;

}  // namespace

float RandomSource::Value() {
    return static_cast<float>(NextUInt32() >> 8) / kSteps;
}

float RandomSource::Range(float min, float max) {
    const float t = static_cast<float>(NextUInt32() >> 8) / (kSteps - 1.0f);
    return min + (max - min) * t;
}

}  // namespace rr
