#pragma once

// The frame clock of the delayed stream operators (Delay, Timer). The runtime keeps one per
// scene, makes it current while the scene runs, and steps it once a frame after the tweens.
// Clearing or destroying it drops everything scheduled without delivering it.

#include <cstddef>
#include <memory>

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
        // Runs `action` `seconds` of frame time from now: from the scheduler's time, or, when
        // called from an action being run, from the time that action was due, so chains of
        // delays keep to their schedule. Returns false when the scheduler is gone.
        bool Schedule(float seconds, std::shared_ptr<ScheduledAction> action) const;

    private:
        friend class StreamScheduler;
        std::weak_ptr<Queue> queue_;
    };

    StreamScheduler();
    ~StreamScheduler();
    StreamScheduler(const StreamScheduler&) = delete;
    StreamScheduler& operator=(const StreamScheduler&) = delete;

    // Advances the clock by `dt` and runs, in order of their time (then of scheduling), the
    // actions due by then. Actions scheduled meanwhile with no delay wait for the next Update.
    // Allocates nothing once its queue has grown to the size it needs.
    void Update(float dt);
    void Clear();
    // Seconds of frame time since it was made.
    double Now() const;
    // Actions waiting.
    std::size_t Pending() const;
    Ref GetRef() const;

    // The scheduler that Delay and Timer use when they are subscribed; null when none is set.
    static StreamScheduler* Current();
    static void SetCurrent(StreamScheduler* scheduler);
    static Ref CurrentRef();

private:
    std::shared_ptr<Queue> queue_;
};

}  // namespace rr
