#pragma once

// A handle to a subscription (or anything else that can be stopped once). Copies share the
// same subscription. Dropping a handle does not end the subscription: dispose it, or put it in
// a CompositeDisposable that its owner clears.

#include <functional>
#include <memory>

namespace rr {

class CompositeDisposable;

class Disposable {
public:
    // An empty handle: already disposed, disposing it does nothing.
    Disposable() = default;
    // `onDispose` runs on the first Dispose.
    explicit Disposable(std::function<void()> onDispose);

    // Stops the subscription at once, also from inside one of its own callbacks: no value is
    // delivered to it afterwards. Idempotent.
    void Dispose();
    bool IsDisposed() const;
    // Hands the subscription to `group`, which disposes it with itself.
    const Disposable& AddTo(CompositeDisposable& group) const;

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace rr

#include "platform/rx/CompositeDisposable.hpp"
