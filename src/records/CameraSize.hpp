#pragma once

#include <cstdint>

namespace rr {

// The camera framing used while an enemy is fought.
enum class CameraSize : std::int32_t {
    Size1 = 0,
    Size2 = 1,
    Size3 = 2,
};

}  // namespace rr
