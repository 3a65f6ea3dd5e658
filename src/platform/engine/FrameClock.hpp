#pragma once

// Game time as a whole number of ticks, and the moment things started now count from. One clock
// per scene; its routines, tweens and delayed streams all read it, so they agree on every frame.
// The rule they follow is written once, over the frame loop in Engine.hpp.

#include <cstdint>

namespace rr {

using Ticks = std::int64_t;

class FrameClock {
public:
    // 36000 a second: 1/60 s, 1/50 s, 1/30 s, 1/120 s, 1/144 s and 1/240 s are whole numbers of
    // ticks, and a duration given as a float of up to a minute and a half (a product of floats
    // included) still rounds to the tick it means.
    static constexpr Ticks kTicksPerSecond = 36000;

    // The nearest tick; 0 for a negative or NaN duration, capped at a million hours.
    static Ticks ToTicks(double seconds);
    static double ToSeconds(Ticks ticks) {
        return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
    }

    // The time of the current frame.
    Ticks now() const { return now_; }
    double seconds() const { return ToSeconds(now_); }
    std::uint64_t frame() const { return frame_; }
    // What a wait, tween or delay started now counts from: the frame's time, or, while
    // something that fell due earlier in this frame runs (a wait's end, a tween's completion, a
    // delayed value), the moment it fell due.
    Ticks origin() const { return origin_; }

    // Moves to frame `frame` at time `now` (never backwards in a running game).
    void Set(Ticks now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
        origin_ = now;
    }
    // The next frame, `dt` ticks later.
    void Advance(Ticks dt) { Set(now_ + (dt > 0 ? dt : 0), frame_ + 1); }

    // While one lives, things started count from `dueAt` (at most the frame's time).
    class Origin {
    public:
        Origin(FrameClock& clock, Ticks dueAt) : clock_(clock), saved_(clock.origin_) {
            clock.origin_ = dueAt < clock.now_ ? dueAt : clock.now_;
        }
        ~Origin() { clock_.origin_ = saved_; }
        Origin(const Origin&) = delete;
        Origin& operator=(const Origin&) = delete;

    private:
        FrameClock& clock_;
        Ticks saved_;
    };

private:
    Ticks now_ = 0;
    Ticks origin_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace rr
