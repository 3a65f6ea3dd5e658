#pragma once

namespace rr {

// Something a StreamScheduler runs when its time comes.
class ScheduledAction {
public:
    virtual ~ScheduledAction() = default;
    virtual void Run() = 0;
    // Called instead of Run when the scheduler drops it (cleared or destroyed).
    virtual void Dropped() {}
};

}  // namespace rr
