#pragma once

// co_await FirstValue(stream) in a routine: waits for the stream's first value and returns it,
// then lets go of the stream. The routine resumes right inside the delivery (a click during the
// input step, a Timer during the stream step); a value delivered while subscribing (a behaviour
// subject's current value) continues at once. A stream that completes without a value gives
// std::nullopt. "1.4 s or a tap, whichever comes first":
//
//   co_await FirstValue(Merge(Timer(1.4f), button.OnClickAsObservable()));

#include <optional>
#include <utility>

#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "platform/rx/Observable.hpp"

namespace rr {

template <class T>
class FirstValueAwaiter {
public:
    explicit FirstValueAwaiter(Observable<T> source) : source_(std::move(source)) {}
    FirstValueAwaiter(FirstValueAwaiter&& other) noexcept : source_(std::move(other.source_)) {}
    FirstValueAwaiter(const FirstValueAwaiter&) = delete;
    FirstValueAwaiter& operator=(const FirstValueAwaiter&) = delete;
    // A routine destroyed while it waits stops listening.
    ~FirstValueAwaiter() { subscription_.Dispose(); }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        FirstValueAwaiter* self = this;
        subscription_ = source_.Subscribe([self](const T& v) { self->Arrive(&v); },
                                          [self] { self->Arrive(nullptr); });
        if (done_) {
            subscription_.Dispose();
            return false;
        }
        waker_ = RoutineRunner::Park(h);
        return true;
    }
    std::optional<T> await_resume() { return std::move(value_); }

private:
    void Arrive(const T* value) {
        if (done_)
            return;
        done_ = true;
        if (value)
            value_.emplace(*value);
        // Disposing may destroy the callback that called us; only `this` is used from here on,
        // and nothing after the wake, which may end the routine and this awaiter with it.
        subscription_.Dispose();
        RoutineWaker waker = waker_;
        waker.Wake();
    }

    Observable<T> source_;
    Disposable subscription_;
    RoutineWaker waker_;
    std::optional<T> value_;
    bool done_ = false;
};

template <class T>
FirstValueAwaiter<T> FirstValue(Observable<T> source) {
    return FirstValueAwaiter<T>(std::move(source));
}

}  // namespace rr
