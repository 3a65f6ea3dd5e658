#pragma once

#include <cstdint>

namespace rr {

// Integer helpers with the game's arithmetic: 32- and 64-bit sums and products wrap around
// (two's complement, never undefined), and float-to-integer conversions saturate at the ends
// of the range (NaN gives 0) instead of being undefined.
class MathfEx {
public:
    // `value` clamped to 0..2147483647: negative values become 0.
    static std::int32_t Clamp0toIntMax(std::int32_t value) { return value < 0 ? 0 : value; }

    static std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) +
                                         static_cast<std::uint32_t>(b));
    }
    static std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                         static_cast<std::uint32_t>(b));
    }
    static std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) *
                                         static_cast<std::uint32_t>(b));
    }
    static std::int64_t WrapAdd64(std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) +
                                         static_cast<std::uint64_t>(b));
    }
    static std::int64_t WrapSub64(std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) -
                                         static_cast<std::uint64_t>(b));
    }
    static std::int64_t WrapMul64(std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) *
                                         static_cast<std::uint64_t>(b));
    }

    // The largest integer not above `value`, saturated to the 32-bit range.
    static std::int32_t FloorToInt(float value);
    // `value` truncated toward zero, saturated to the 32-bit range.
    static std::int32_t TruncateToInt(float value);
};

}  // namespace rr
