#pragma once

// Delivers the delayed stream operators' values (Delay, Timer) on a frame clock. The runtime
// keeps one per scene on the scene's clock, makes it current while the scene runs, and steps
// it once a frame after the tweens; when a value is due is the rule over the frame loop
// (Engine.hpp, "Time"). Clearing or destroying it drops everything scheduled without
// delivering it.

#include <cstddef>
#include <memory>

#include "platform/engine/FrameClock.hpp"
#include "platform/rx/ScheduledAction.hpp"

namespace rr {

class StreamScheduler {
public:
    class Queue;

    // A weak handle: stays safe to use after its scheduler is gone (then it schedules nothing).
    class Ref {
    public:
        Ref() = default;
        explicit operator bool() const { return !queue_.expired(); }
        // Runs `action` `seconds` (to the nearest tick) after the clock's origin: the frame's
        // time, or, when called from an action being run (or a wait's end, a tween's
        // completion), the moment that fell due, so chains of delays keep to their schedule.
        // Returns false when the scheduler is gone.
        bool Schedule(float seconds, std::shared_ptr<ScheduledAction> action) const;

    private:
        friend class StreamScheduler;
        std::weak_ptr<Queue> queue_;
    };

    // A scheduler on a clock of its own, which Update(dt) moves on.
    StreamScheduler();
    // A scheduler on a clock its owner moves on (a scene's), before each Update().
    explicit StreamScheduler(FrameClock& clock);
    ~StreamScheduler();
    StreamScheduler(const StreamScheduler&) = delete;
    StreamScheduler& operator=(const StreamScheduler&) = delete;

    // Runs, in order of their time (then of scheduling), the actions due by the clock's time.
    // Actions scheduled meanwhile with no delay wait for the next Update. Allocates nothing
    // once its queue has grown to the size it needs.
    void Update();
    // For a scheduler on its own clock: moves the clock on by `dt` seconds (to the nearest
    // tick), then Update(). On a shared clock, only Update().
    void Update(float dt);
    void Clear();
    // Seconds of its clock's time.
    double Now() const;
    // Actions waiting.
    std::size_t Pending() const;
    Ref GetRef() const;

    // The scheduler that Delay and Timer use when they are subscribed; null when none is set.
    static StreamScheduler* Current();
    static void SetCurrent(StreamScheduler* scheduler);
    static Ref CurrentRef();

private:
    std::unique_ptr<FrameClock> ownClock_;  // before the queue, which reads it
    std::shared_ptr<Queue> queue_;
};

}  // namespace rr
