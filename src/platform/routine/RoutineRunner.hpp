#pragma once

// Runs the started routines of one scene on the scene's frame clock. Each frame the scene calls
// ResumeWaiting (the routine step) and later ResumeEndOfFrame; a waiting routine is parked here
// with what it waits for, so a steady frame allocates nothing. When a wait, a tween or another
// routine a routine awaits ends is given by the rule over the frame loop (Engine.hpp, "Time").
// Everything happens on the frame thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/FrameClock.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineHandle.hpp"

namespace rr {

class Component;
class RoutineRunner;

enum class RoutineWait : std::uint8_t { None, Time, Frame, EndOfFrame, Predicate, Signal, Handle };

// The runner's record of one started routine. Awaitables fill in what it waits for.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    RoutineRunner* runner = nullptr;
    const Component* owner = nullptr;
    Routine::Handle root;       // owned
    Routine::Handle innermost;  // the frame that is suspended (resumed next)
    Routine::Handle next;       // set while running: the frame the resume loop runs next
    RoutineWait wait = RoutineWait::None;
    Ticks deadline = 0;
    std::uint64_t notBeforeFrame = 0;
    const std::function<bool()>* predicate = nullptr;
    std::weak_ptr<RoutineState> awaited;
    // The routines awaiting this one's handle; they continue the moment it ends (not when it is
    // stopped: then the routine step finds them).
    std::vector<std::weak_ptr<RoutineState>> awaiters;
    std::uint64_t waitSerial = 0;
    bool signalled = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Wakes a routine parked on a signal (a tween's end, a stream's first value). Safe to call after
// the routine is gone or has moved on to another wait: it then does nothing.
class RoutineWaker {
public:
    RoutineWaker() = default;
    RoutineWaker(std::weak_ptr<RoutineState> state, std::uint64_t serial)
        : state_(std::move(state)), serial_(serial) {}
    // Resumes the routine right away, inside the caller (unless it is running, then it resumes
    // in the next routine step).
    void Wake() const;

private:
    std::weak_ptr<RoutineState> state_;
    std::uint64_t serial_ = 0;
};

class RoutineRunner {
public:
    explicit RoutineRunner(FrameClock& clock) : clock_(&clock) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs `routine` at once up to its first wait and keeps it until it ends. An error thrown by
    // the routine propagates out of the call that resumed it (this one, or the frame step).
    RoutineHandle Start(const Component* owner, Routine routine);
    // Destroys every routine `owner` started (those running right now stop at their next wait).
    void StopAll(const Component* owner);
    void Stop(RoutineState& state);
    // Destroys every routine. Only outside a routine step (the scene does this when it dies).
    void Clear();

    // The routine step: resumes every routine whose wait has ended by the clock's time.
    void ResumeWaiting();
    // The end-of-frame step.
    void ResumeEndOfFrame();

    // The clock the awaitables read when a routine starts waiting.
    FrameClock& clock() const { return *clock_; }
    std::uint64_t frame() const { return clock_->frame(); }
    bool inEndOfFrame() const { return inEndOfFrame_; }
    // Refuses new routines from now on (the scene is being torn down).
    void Close() { closed_ = true; }

    // Routines started and not yet ended.
    std::size_t Running() const;

    // For awaitables: the state a suspended routine frame runs in.
    static RoutineState& StateOf(Routine::Handle h);
    // For awaitables that wait for an outside event: parks the routine until the waker fires.
    static RoutineWaker Park(Routine::Handle h);
    // For wakers: resumes a parked routine now.
    void ResumeSignalled(const std::shared_ptr<RoutineState>& state);

private:
    bool Ready(const RoutineState& s, bool endOfFrame) const;
    void Resume(const std::shared_ptr<RoutineState>& state);
    // Continues, right now, the routines awaiting `state`, which has just ended.
    void ResumeAwaiters(RoutineState& state);
    static void DestroyChain(RoutineState& s);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> states_;
    FrameClock* clock_;
    int iterating_ = 0;
    bool inEndOfFrame_ = false;
    RoutineState* current_ = nullptr;
    bool closed_ = false;
};

}  // namespace rr
