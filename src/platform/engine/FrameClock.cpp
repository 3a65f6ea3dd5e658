#include "platform/engine/FrameClock.hpp"

#include <cmath>

namespace rr {

Ticks FrameClock::ToTicks(double seconds) {
    constexpr double kMaxSeconds = 3600.0 * 1.0e6;
    if (!(seconds > 0.0))
        return 0;
    if (seconds > kMaxSeconds)
        seconds = kMaxSeconds;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

}  // namespace rr
