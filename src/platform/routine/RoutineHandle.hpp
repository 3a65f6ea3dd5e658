#pragma once

// A handle to a started routine: cheap to copy, safe to keep after the routine has ended (it then
// reports done). `co_await handle` inside another routine waits until the routine has ended,
// was stopped, or its owner was destroyed. After an ending it continues at that very moment,
// inside the step that ended it; after a stop, in the next routine step (the same frame's when
// the stop came before it), so nothing runs in the middle of an object's destruction.

#include <memory>

#include "platform/routine/Routine.hpp"

namespace rr {

struct RoutineState;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    bool IsDone() const { return !IsRunning(); }
    // Stops the routine; it does not resume again. Stopping the routine that is running right
    // now takes effect at its next wait. Does nothing on an ended routine.
    void Stop();

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const;
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace rr
