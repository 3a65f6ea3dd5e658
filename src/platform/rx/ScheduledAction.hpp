#pragma once

namespace rr {

// Something a StreamScheduler runs when its time comes.
class ScheduledAction {
public:
    virtual ~ScheduledAction() = default;
    virtual void Run() = 0;
};

}  // namespace rr
