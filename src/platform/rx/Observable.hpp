#pragma once

// A stream of values. Delivery is synchronous: a value reaches every subscriber, in the order
// they subscribed, inside the call that produced it; only Delay and Timer deliver later, on the
// frame clock of the current StreamScheduler.
//
// Operators are members and return new observables; each subscription to the result
// subscribes anew to the source:
//
//   ratio.SkipUntil(ratio.Where([](float r) { return r == 0; }))
//        .Where([](float r) { return r >= 1; })
//        .First()
//        .Repeat();

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Sink.hpp"
#include "platform/rx/Unit.hpp"

namespace rr {

template <class T>
class Observable {
public:
    using ValueType = T;
    // Subscribes a sink and returns what stops it.
    using SubscribeFunction = std::function<Disposable(Sink<T>)>;

    // A stream that never delivers anything.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    // `onNext` gets each value, `onCompleted` runs once if the stream ends. Disposing the
    // result stops both at once.
    Disposable Subscribe(std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted = {}) const {
        return Subscribe(Sink<T>{std::move(onNext), std::move(onCompleted)});
    }
    Disposable Subscribe(Sink<T> sink) const;

    // Values for which `predicate` holds.
    Observable Where(std::function<bool(const T&)> predicate) const;
    // Each value mapped through `selector`.
    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    // The first value, then completes (and lets go of the source).
    Observable First() const;
    // All values but the first `count`.
    Observable Skip(int count) const;
    // Values from the moment `other` delivers its first value on (`other` is subscribed first,
    // so a behaviour subject's current value counts as delivered before the source's).
    template <class U>
    Observable SkipUntil(const Observable<U>& other) const;
    // Subscribes again whenever the source completes. A source that completes while it is
    // being subscribed would repeat for ever within one call; then the stream completes.
    Observable Repeat() const;
    // Each value with the one before it, from the second value on.
    Observable<std::pair<T, T>> Pairwise() const;
    // Values that differ from the previous one delivered (operator==).
    Observable DistinctUntilChanged() const;
    // Every value and the completion `seconds` later on the frame clock of the scheduler that
    // is current when subscribing (throws std::logic_error when there is none).
    Observable Delay(float seconds) const;

    explicit operator bool() const { return subscribe_ != nullptr; }

private:
    std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace rr

#include "platform/rx/Operators.hpp"
