#pragma once

// The stream operators: definitions of Observable's members, and the free Timer and Merge.
// Included by Observable.hpp; include either.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/rx/Observable.hpp"
#include "platform/rx/Relay.hpp"
#include "platform/rx/StreamScheduler.hpp"

namespace rr {

template <class T>
Disposable Observable<T>::Subscribe(Sink<T> sink) const {
    if (!subscribe_)
        return Disposable();
    // The subscriber's own relay is its gate: once disposed, nothing more reaches it, even if
    // an upstream is in the middle of delivering.
    auto relay = std::make_shared<Relay<T>>(std::move(sink));
    relay->Attach((*subscribe_)(
        Sink<T>{[relay](const T& v) { relay->Next(v); }, [relay] { relay->Complete(); }}));
    return Relay<T>::HandleOf(relay);
}

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    Observable source = *this;
    return Observable([source, predicate](Sink<T> down) {
        auto relay = std::make_shared<Relay<T>>(std::move(down));
        relay->Attach(source.Subscribe(
            [relay, predicate](const T& v) {
                if (predicate(v))
                    relay->Next(v);
            },
            [relay] { relay->Complete(); }));
        return Relay<T>::HandleOf(relay);
    });
}

template <class T>
template <class F>
auto Observable<T>::Select(F selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    Observable source = *this;
    return Observable<U>([source, selector](Sink<U> down) {
        auto relay = std::make_shared<Relay<U>>(std::move(down));
        relay->Attach(source.Subscribe(
            [relay, selector](const T& v) mutable {
                if (!relay->Stopped())
                    relay->Next(selector(v));
            },
            [relay] { relay->Complete(); }));
        return Relay<U>::HandleOf(relay);
    });
}

template <class T>
Observable<T> Observable<T>::First() const {
    Observable source = *this;
    return Observable([source](Sink<T> down) {
        auto relay = std::make_shared<Relay<T>>(std::move(down));
        // Marked before delivering: the subscriber may send the source another value first.
        auto taken = std::make_shared<bool>(false);
        relay->Attach(source.Subscribe(
            [relay, taken](const T& v) {
                if (*taken || relay->Stopped())
                    return;
                *taken = true;
                relay->Next(v);
                relay->Complete();
            },
            [relay] { relay->Complete(); }));
        return Relay<T>::HandleOf(relay);
    });
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
    Observable source = *this;
    return Observable([source, count](Sink<T> down) {
        auto relay = std::make_shared<Relay<T>>(std::move(down));
        auto left = std::make_shared<int>(count);
        relay->Attach(source.Subscribe(
            [relay, left](const T& v) {
                if (*left > 0) {
                    --*left;
                    return;
                }
                relay->Next(v);
            },
            [relay] { relay->Complete(); }));
        return Relay<T>::HandleOf(relay);
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::SkipUntil(const Observable<U>& other) const {
    Observable source = *this;
    return Observable([source, other](Sink<T> down) {
        struct Gate {
            bool open = false;
            Disposable trigger;
        };
        auto relay = std::make_shared<Relay<T>>(std::move(down));
        auto gate = std::make_shared<Gate>();
        Disposable trigger = other.Subscribe([gate](const U&) {
            if (gate->open)
                return;
            gate->open = true;
            gate->trigger.Dispose();
        });
        // The trigger may have fired while being subscribed.
        if (gate->open) {
            trigger.Dispose();
        } else {
            gate->trigger = trigger;
        }
        relay->Attach(trigger);
        relay->Attach(source.Subscribe(
            [relay, gate](const T& v) {
                if (gate->open)
                    relay->Next(v);
            },
            [relay] { relay->Complete(); }));
        return Relay<T>::HandleOf(relay);
    });
}

template <class T>
Observable<T> Observable<T>::Repeat() const {
    Observable source = *this;
    return Observable([source](Sink<T> down) {
        struct State {
            Observable source;
            std::shared_ptr<Relay<T>> relay;
            bool subscribing = false;
            bool completedWhileSubscribing = false;

            static void SubscribeOnce(const std::shared_ptr<State>& st) {
                st->subscribing = true;
                st->completedWhileSubscribing = false;
                Disposable up = st->source.Subscribe([st](const T& v) { st->relay->Next(v); },
                                                     [st] {
                                                         if (st->relay->Stopped())
                                                             return;
                                                         if (st->subscribing) {
                                                             st->completedWhileSubscribing = true;
                                                             return;
                                                         }
                                                         st->relay->DisposeUpstreams();
                                                         SubscribeOnce(st);
                                                     });
                st->relay->Attach(std::move(up));
                st->subscribing = false;
                if (st->completedWhileSubscribing)
                    st->relay->Complete();
            }
        };
        auto st = std::make_shared<State>();
        st->source = source;
        st->relay = std::make_shared<Relay<T>>(std::move(down));
        State::SubscribeOnce(st);
        return Relay<T>::HandleOf(st->relay);
    });
}

template <class T>
Observable<std::pair<T, T>> Observable<T>::Pairwise() const {
    using P = std::pair<T, T>;
    Observable source = *this;
    return Observable<P>([source](Sink<P> down) {
        auto relay = std::make_shared<Relay<P>>(std::move(down));
        auto previous = std::make_shared<std::optional<T>>();
        relay->Attach(source.Subscribe(
            [relay, previous](const T& v) {
                if (!*previous) {
                    *previous = v;
                    return;
                }
                // Updated before delivering, so a value sent from inside the callback pairs
                // with this one.
                P pair{**previous, v};
                **previous = v;
                relay->Next(pair);
            },
            [relay] { relay->Complete(); }));
        return Relay<P>::HandleOf(relay);
    });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    Observable source = *this;
    return Observable([source](Sink<T> down) {
        auto relay = std::make_shared<Relay<T>>(std::move(down));
        auto last = std::make_shared<std::optional<T>>();
        relay->Attach(source.Subscribe(
            [relay, last](const T& v) {
                if (*last && **last == v)
                    return;
                *last = v;
                relay->Next(v);
            },
            [relay] { relay->Complete(); }));
        return Relay<T>::HandleOf(relay);
    });
}

namespace rx_detail {

// The values of one Delay subscription, in order, each delivered by one scheduled run.
template <class T>
class DelayQueue final : public ScheduledAction {
public:
    explicit DelayQueue(Sink<T> down) : relay(std::make_shared<Relay<T>>(std::move(down))) {}

    void Run() override {
        if (relay->Stopped())
            return;
        if (delivered_ < completeAt_ && head_ < values_.size()) {
            T value = std::move(values_[head_++]);
            ++delivered_;
            // Delivered values are dropped from the front now and then; the vector keeps its
            // capacity, so a steady flow of values allocates nothing once warm.
            if (head_ == values_.size()) {
                values_.clear();
                head_ = 0;
            } else if (head_ >= 32 && head_ * 2 >= values_.size()) {
                values_.erase(values_.begin(),
                              values_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
            relay->Next(value);
        } else {
            relay->Complete();
        }
    }
    void Push(const T& value) {
        values_.push_back(value);
        ++pushed_;
    }
    // The scheduler dropped what was waiting (its scene ended): forget those values, and a
    // pending completion with them, so a later value is not mistaken for an older one.
    void Dropped() override {
        values_.clear();
        head_ = 0;
        delivered_ = pushed_;
        if (completeAt_ != kNever)
            relay->Stop();
    }
    void MarkComplete() { completeAt_ = pushed_; }

    std::shared_ptr<Relay<T>> relay;

private:
    std::vector<T> values_;
    std::size_t head_ = 0;
    std::size_t pushed_ = 0;
    std::size_t delivered_ = 0;
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
    std::size_t completeAt_ = kNever;
};

class TimerAction final : public ScheduledAction {
public:
    explicit TimerAction(Sink<Unit> down) : relay(std::make_shared<Relay<Unit>>(std::move(down))) {}
    void Run() override {
        relay->Next(Unit{});
        relay->Complete();
    }
    std::shared_ptr<Relay<Unit>> relay;
};

inline StreamScheduler::Ref RequireScheduler(const char* what) {
    StreamScheduler::Ref ref = StreamScheduler::CurrentRef();
    if (!ref) {
        throw std::logic_error(std::string(what) +
                               ": no current StreamScheduler (StreamScheduler::SetCurrent)");
    }
    return ref;
}

}  // namespace rx_detail

template <class T>
Observable<T> Observable<T>::Delay(float seconds) const {
    Observable source = *this;
    return Observable([source, seconds](Sink<T> down) {
        StreamScheduler::Ref scheduler = rx_detail::RequireScheduler("Delay");
        auto queue = std::make_shared<rx_detail::DelayQueue<T>>(std::move(down));
        // The source holds the queue (strongly, so values in flight survive), the scheduler
        // holds it while values wait; the handle only points back.
        queue->relay->Attach(source.Subscribe(
            [queue, scheduler, seconds](const T& v) {
                if (queue->relay->Stopped())
                    return;
                // Scheduling never runs anything at once, so the value can follow it; with
                // the scheduler gone the subscription ends instead of piling values up.
                if (scheduler.Schedule(seconds, queue)) {
                    queue->Push(v);
                } else {
                    queue->relay->Stop();
                }
            },
            [queue, scheduler, seconds] {
                if (queue->relay->Stopped())
                    return;
                queue->MarkComplete();
                if (!scheduler.Schedule(seconds, queue))
                    queue->relay->Stop();
            }));
        return Relay<T>::HandleOf(queue->relay);
    });
}

// Delivers one Unit `seconds` after each subscription, then completes; on the scheduler that
// is current when subscribing (throws std::logic_error when there is none).
inline Observable<Unit> Timer(float seconds) {
    return Observable<Unit>([seconds](Sink<Unit> down) {
        StreamScheduler::Ref scheduler = rx_detail::RequireScheduler("Timer");
        auto action = std::make_shared<rx_detail::TimerAction>(std::move(down));
        Disposable handle = Relay<Unit>::HandleOf(action->relay);
        scheduler.Schedule(seconds, action);
        return handle;
    });
}

// The values of all the streams as they come; completes when all have completed. They are
// subscribed in argument order.
template <class T, class... Rest>
Observable<T> Merge(const Observable<T>& first, const Rest&... rest) {
    std::vector<Observable<T>> sources{first, Observable<T>(rest)...};
    return Observable<T>([sources](Sink<T> down) {
        auto relay = std::make_shared<Relay<T>>(std::move(down));
        auto remaining = std::make_shared<std::size_t>(sources.size());
        for (const Observable<T>& source : sources) {
            if (relay->Stopped())
                break;
            relay->Attach(source.Subscribe([relay](const T& v) { relay->Next(v); },
                                           [relay, remaining] {
                                               if (--*remaining == 0)
                                                   relay->Complete();
                                           }));
        }
        return Relay<T>::HandleOf(relay);
    });
}

}  // namespace rr
