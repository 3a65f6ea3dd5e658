#pragma once

namespace rr {

// The value of a stream whose values carry nothing but their moment (clicks, timers).
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
    friend bool operator!=(Unit, Unit) { return false; }
};

}  // namespace rr
