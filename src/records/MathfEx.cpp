#include "records/MathfEx.hpp"

#include <cmath>

namespace rr {

namespace {

std::int32_t Saturate(float whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    // 2^31 is exact in a float; every float below it converts without overflow.
    if (whole >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (whole <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace

std::int32_t MathfEx::FloorToInt(float value) {
    return Saturate(std::floor(value));
}

std::int32_t MathfEx::TruncateToInt(float value) {
    return Saturate(std::trunc(value));
}

}  // namespace rr
