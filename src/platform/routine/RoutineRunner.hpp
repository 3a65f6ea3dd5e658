#pragma once

// Runs the started routines of one scene. Each frame the scene calls ResumeWaiting (the routine
// step) and later ResumeEndOfFrame; a waiting routine is parked here with what it waits for, so a
// steady frame allocates nothing. Everything happens on the frame thread.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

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
    double deadline = 0.0;
    std::uint64_t notBeforeFrame = 0;
    const std::function<bool()>* predicate = nullptr;
    std::weak_ptr<RoutineState> awaited;
    std::uint64_t waitSerial = 0;
    bool signalled = false;
    double anchorTime = 0.0;                        // the deadline of the last Wait that ended ...
    std::uint64_t anchorFrame = ~std::uint64_t{0};  // ... on this frame
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool wokenInPlace = false;  // resumed from inside the event it waited for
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
    RoutineRunner() = default;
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

    // The routine step: resumes every routine whose wait has ended at game time `now`.
    void ResumeWaiting(double now, std::uint64_t frame);
    // The end-of-frame step.
    void ResumeEndOfFrame(std::uint64_t frame);

    // Game time and frame the awaitables read when a routine starts waiting.
    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }
    void SetClock(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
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
    static void DestroyChain(RoutineState& s);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> states_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    int iterating_ = 0;
    bool inEndOfFrame_ = false;
    RoutineState* current_ = nullptr;
    bool closed_ = false;
};

}  // namespace rr
