#pragma once

// Timed routines: C++20 coroutines that run across frames.
//
//   Routine Blink(SpriteRenderer& s) {
//       co_await Wait(0.5f);          // resumes on the first frame at or after 0.5 s
//       co_await NextFrame();
//       co_await OtherRoutine();      // runs it to its end, then continues
//       co_await handle;              // waits for an already started routine
//       co_await WaitUntil([&] { return done; });
//       co_await TweenPosition(transform, target, 0.5f);  // until the tween ends
//   }
//   RoutineHandle h = component.StartRoutine(Blink(sprite));
//
// A Routine is lazy: nothing runs until it is started on a component or awaited by another
// routine. It owns its coroutine frame and is move-only. A started routine belongs to the
// component that started it and is destroyed with it; it never resumes after that.
// Awaiting a nested routine and returning from one hand control to the next frame through the
// runner's resume loop (a trampoline) instead of a nested call, so arbitrarily deep chains do not
// grow the stack, in every build: compilers only turn symmetric transfer into a tail call when
// optimising, and not under the address sanitizer.
//
// When each wait ends is the frame loop's rule (Engine.hpp, "Time"): consecutive waits and
// tweens do not add up the frames' overshoot, and a routine awaiting another continues the
// moment that one ends.
//
// Our compiler (GCC 12) destroys a lambda temporary of a co_await expression twice when it is
// converted to a std::function argument: a lambda that captures by value (a shared_ptr, a
// string) must be a named local before the co_await. Captures by reference are harmless.

#include <exception>
#include <functional>
#include <utility>

#include "platform/routine/Coroutine.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;  // the started routine this frame runs in
        Handle continuation;            // the routine awaiting this one, if any
        Handle* ownerSlot = nullptr;    // the Routine object that owns this frame while awaited
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a routine runs it inside the awaiting one; its error is rethrown there.
    struct Awaiter {
        Handle child;
        Handle* slot;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_, &handle_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle_, &handle_}; }

    // Gives up ownership of the frame (the runner takes it when the routine is started).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    void Reset() noexcept {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await Wait(s): resumes on the first frame whose game time is at or after the deadline (its
// start, by the frame loop's rule, plus s), and never on the frame it was awaited (Wait(0)
// resumes on the next frame).
struct WaitAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(float seconds) {
    return WaitAwaiter{seconds};
}

// co_await NextFrame(): resumes in the routine step of the next frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() {
    return {};
}

// co_await EndOfFrame(): resumes after this frame's tweens and streams, before it is drawn.
// Awaited during the end-of-frame step itself, it resumes at the end of the next frame.
struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline EndOfFrameAwaiter EndOfFrame() {
    return {};
}

// co_await WaitUntil(pred): continues at once if pred() holds, else tests it in the routine step
// of every later frame. The predicate lives as long as the wait.
struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return WaitUntilAwaiter{std::move(predicate)};
}

// co_await tween: continues when the tween ends for any reason (completed, killed, its target
// destroyed), right inside the tween step that ended it; after a completion what it starts
// next counts from the tween's nominal end, so a following tween or wait keeps to the
// schedule. A null or already ended tween continues at once.
struct TweenAwaiter {
    Tween tween;
    bool await_ready() const { return !tween.IsActive(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline TweenAwaiter operator co_await(Tween tween) {
    return TweenAwaiter{std::move(tween)};
}

}  // namespace rr
