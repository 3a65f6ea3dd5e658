#include "platform/routine/RoutineRunner.hpp"

#include <algorithm>

namespace rr {
namespace {

// A depth rather than a flag, because resumes nest; the destructor also restores it when a
// routine's error propagates.
struct IterationScope {
    int& depth;
    explicit IterationScope(int& d) : depth(d) { ++depth; }
    ~IterationScope() { --depth; }
};

}  // namespace

void RoutineWaker::Wake() const {
    auto s = state_.lock();
    // The serial rejects a stale waker: one made for wait 4 does nothing once the routine is
    // parked on wait 5.
    if (!s || s->finished || s->wait != RoutineWait::Signal || s->waitSerial != serial_)
        return;
    s->signalled = true;
    // A running routine has not suspended yet and cannot be resumed; the signal stays set for
    // Ready to find.
    if (!s->running)
        s->runner->ResumeSignalled(s);
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineState& RoutineRunner::StateOf(Routine::Handle h) {
    return *h.promise().state;
}

RoutineWaker RoutineRunner::Park(Routine::Handle h) {
    RoutineState& s = StateOf(h);
    ++s.waitSerial;
    s.signalled = false;
    s.wait = RoutineWait::Signal;
    s.innermost = h;
    return RoutineWaker(s.weak_from_this(), s.waitSerial);
}

RoutineHandle RoutineRunner::Start(const Component* owner, Routine routine) {
    if (closed_ || !routine)
        return {};
    auto s = std::make_shared<RoutineState>();
    s->runner = this;
    s->owner = owner;
    s->root = routine.Release();
    s->innermost = s->root;
    s->root.promise().state = s.get();
    // It runs inside its starter, so its first wait counts from where the starter's time stands.
    states_.push_back(s);
    {
        IterationScope scope(iterating_);
        Resume(s);
    }
    if (iterating_ == 0)
        Compact();
    return RoutineHandle(s);
}

void RoutineRunner::ResumeSignalled(const std::shared_ptr<RoutineState>& s) {
    if (closed_)
        return;
    {
        IterationScope scope(iterating_);
        Resume(s);
    }
    Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    IterationScope scope(iterating_);
    // Indexed, with the size reread, since destructors run by Stop may add states and reallocate
    // the list.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        std::shared_ptr<RoutineState> s = states_[i];
        if (s->owner == owner && !s->finished)
            Stop(*s);
    }
}

void RoutineRunner::Stop(RoutineState& s) {
    if (s.finished)
        return;
    // A frame cannot be destroyed while it executes, so Resume carries out the request once it
    // suspends.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    // Set before the frames go, so a destructor that stops this routine again returns early.
    s.finished = true;
    DestroyChain(s);
}

void RoutineRunner::Clear() {
    // Destroying frames runs destructors that may stop other routines; keep the states alive.
    std::vector<std::shared_ptr<RoutineState>> states;
    states.swap(states_);
    for (auto& s : states) {
        if (!s->finished && !s->running) {
            s->finished = true;
            DestroyChain(*s);
        }
    }
}

std::size_t RoutineRunner::Running() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

bool RoutineRunner::Ready(const RoutineState& s, bool endOfFrame) const {
    switch (s.wait) {
        case RoutineWait::Time:
            return frame() >= s.notBeforeFrame && clock_->now() >= s.deadline;
        case RoutineWait::Frame:
            return frame() >= s.notBeforeFrame;
        case RoutineWait::EndOfFrame:
            return endOfFrame && frame() >= s.notBeforeFrame;
        case RoutineWait::Predicate:
            return frame() >= s.notBeforeFrame && (*s.predicate)();
        case RoutineWait::Signal:
            return s.signalled;
        case RoutineWait::Handle: {
            auto target = s.awaited.lock();
            return !target || target->finished;
        }
        case RoutineWait::None:
            return false;
    }
    return false;
}

void RoutineRunner::ResumeWaiting() {
    {
        IterationScope scope(iterating_);
        // Repeat while something resumed: a routine that ends releases the ones waiting on its
        // handle in the same frame, whatever their order in the list.
        bool resumed = true;
        while (resumed) {
            resumed = false;
            for (std::size_t i = 0; i < states_.size(); ++i) {
                RoutineState& s = *states_[i];
                if (s.finished || s.running || s.wait == RoutineWait::EndOfFrame)
                    continue;
                if (!Ready(s, false))
                    continue;
                std::shared_ptr<RoutineState> keep = states_[i];
                if (s.wait == RoutineWait::Time) {
                    // What it does next counts from its deadline, not from the frame's time.
                    FrameClock::Origin origin(*clock_, s.deadline);
                    Resume(keep);
                } else {
                    Resume(keep);
                }
                resumed = true;
            }
        }
    }
    Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    try {
        IterationScope scope(iterating_);
        for (std::size_t i = 0; i < states_.size(); ++i) {
            RoutineState& s = *states_[i];
            if (s.finished || s.running || s.wait != RoutineWait::EndOfFrame)
                continue;
            if (!Ready(s, true))
                continue;
            std::shared_ptr<RoutineState> keep = states_[i];
            Resume(keep);
        }
    } catch (...) {
        inEndOfFrame_ = false;
        throw;
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineState>& s) {
    RoutineState* previous = current_;
    current_ = s.get();
    s->wait = RoutineWait::None;
    s->predicate = nullptr;
    s->awaited.reset();
    s->running = true;
    // The trampoline: a routine that starts or returns to another leaves it in `next`.
    for (Routine::Handle h = s->innermost; h;) {
        s->next = {};
        h.resume();
        h = s->next;
    }
    s->running = false;
    current_ = previous;
    if (s->root.done()) {
        std::exception_ptr error = s->root.promise().error;
        s->finished = true;
        s->root.destroy();
        s->root = {};
        s->innermost = {};
        // A failed routine's awaiters are left to the next routine step: the error goes first.
        if (error)
            std::rethrow_exception(error);
        ResumeAwaiters(*s);
    } else if (s->stopRequested) {
        s->finished = true;
        DestroyChain(*s);
    }
}

void RoutineRunner::ResumeAwaiters(RoutineState& s) {
    if (s.awaiters.empty())
        return;
    std::vector<std::weak_ptr<RoutineState>> awaiters;
    awaiters.swap(s.awaiters);
    for (const std::weak_ptr<RoutineState>& weak : awaiters) {
        std::shared_ptr<RoutineState> w = weak.lock();
        if (!w || w->finished || w->running || w->wait != RoutineWait::Handle ||
            w->awaited.lock().get() != &s || w->runner->closed_) {
            continue;
        }
        // In the clock's current origin: it counts on from where the ended routine stood.
        w->runner->ResumeSignalled(w);
    }
}

void RoutineRunner::DestroyChain(RoutineState& s) {
    // From the innermost frame outwards, so a deep chain is torn down without recursion; each
    // frame's owning Routine (in its parent's frame) is cleared first so it does not destroy
    // the frame a second time.
    Routine::Handle h = s.innermost ? s.innermost : s.root;
    s.root = {};
    s.innermost = {};
    while (h) {
        // Read before destroy(), which frees the promise holding the link.
        Routine::Handle parent = h.promise().continuation;
        if (Routine::Handle* slot = h.promise().ownerSlot)
            *slot = {};
        h.destroy();
        h = parent;
    }
}

void RoutineRunner::Compact() {
    // An outer loop still walks the list by index, and erasing would shift entries under it.
    if (iterating_ != 0)
        return;
    states_.erase(
        std::remove_if(states_.begin(), states_.end(), [](const auto& s) { return s->finished; }),
        states_.end());
}

}  // namespace rr
