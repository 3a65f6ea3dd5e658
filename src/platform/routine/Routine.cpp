#include "platform/routine/Routine.hpp"

#include <algorithm>

#include "platform/routine/RoutineRunner.hpp"

namespace rr {

void Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    // The runner's resume loop continues with the awaiting routine, if any.
    if (Handle parent = self.promise().continuation)
        RoutineRunner::StateOf(self).next = parent;
}

void Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    p.continuation = parent;
    p.state = parent.promise().state;
    p.ownerSlot = slot;
    RoutineRunner::StateOf(parent).next = child;  // the resume loop starts it
}

void Routine::Awaiter::await_resume() const {
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = RoutineRunner::StateOf(h);
    const RoutineRunner& r = *s.runner;
    // From the clock's origin: after a wait that ended this frame, its deadline, so a sequence
    // of waits keeps its total length.
    s.deadline = r.clock().origin() + FrameClock::ToTicks(static_cast<double>(seconds));
    s.notBeforeFrame = r.frame() + 1;
    s.wait = RoutineWait::Time;
    s.innermost = h;
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = RoutineRunner::StateOf(h);
    s.notBeforeFrame = s.runner->frame() + 1;
    s.wait = RoutineWait::Frame;
    s.innermost = h;
}

void EndOfFrameAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = RoutineRunner::StateOf(h);
    s.notBeforeFrame = s.runner->frame() + (s.runner->inEndOfFrame() ? 1 : 0);
    s.wait = RoutineWait::EndOfFrame;
    s.innermost = h;
}

void WaitUntilAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState& s = RoutineRunner::StateOf(h);
    s.predicate = &predicate;
    s.notBeforeFrame = s.runner->frame() + 1;
    s.wait = RoutineWait::Predicate;
    s.innermost = h;
}

void TweenAwaiter::await_suspend(Routine::Handle h) {
    // Woken inside the tween step that completed it, where the clock's origin is the tween's
    // nominal end: what the routine starts next counts from there.
    RoutineWaker waker = RoutineRunner::Park(h);
    tween.OnEnd([waker](bool) { waker.Wake(); });
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock(); s && !s->finished)
        s->runner->Stop(*s);
}

bool RoutineHandle::Awaiter::await_ready() const {
    auto s = target.lock();
    return !s || s->finished;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineState& s = RoutineRunner::StateOf(h);
    s.awaited = target;
    s.wait = RoutineWait::Handle;
    s.innermost = h;
    if (auto t = target.lock())
        t->awaiters.push_back(s.weak_from_this());
}

}  // namespace rr
