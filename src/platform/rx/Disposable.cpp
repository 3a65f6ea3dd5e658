#include "platform/rx/Disposable.hpp"

#include <utility>

namespace rr {

Disposable::Disposable(std::function<void()> onDispose)
    : state_(std::make_shared<State>(State{std::move(onDispose), false})) {}

void Disposable::Dispose() {
    if (!state_ || state_->disposed)
        return;
    // Kept alive locally: the action may drop the last copy of this handle.
    std::shared_ptr<State> keep = state_;
    keep->disposed = true;
    std::function<void()> action = std::move(keep->onDispose);
    keep->onDispose = nullptr;
    if (action)
        action();
}

bool Disposable::IsDisposed() const {
    return !state_ || state_->disposed;
}

const Disposable& Disposable::AddTo(CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

}  // namespace rr
