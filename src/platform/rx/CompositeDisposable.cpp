#include "platform/rx/CompositeDisposable.hpp"

#include <algorithm>
#include <utility>

namespace rr {

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

CompositeDisposable::CompositeDisposable(CompositeDisposable&& other) noexcept
    : items_(std::move(other.items_)), disposed_(other.disposed_) {
    other.items_.clear();
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
        Clear();
        items_ = std::move(other.items_);
        disposed_ = other.disposed_;
        other.items_.clear();
    }
    return *this;
}

void CompositeDisposable::Add(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    // A long-lived group that keeps getting short subscriptions drops the finished ones now
    // and then instead of growing for ever.
    if (items_.size() >= 16 && (items_.size() & (items_.size() - 1)) == 0) {
        items_.erase(std::remove_if(items_.begin(), items_.end(),
                                    [](const Disposable& x) { return x.IsDisposed(); }),
                     items_.end());
    }
    items_.push_back(std::move(d));
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Disposal actions may add to or clear this group again; work on what it holds now.
    std::vector<Disposable> items;
    items.swap(items_);
    for (Disposable& d : items)
        d.Dispose();
}

std::size_t CompositeDisposable::Count() const {
    return static_cast<std::size_t>(std::count_if(
        items_.begin(), items_.end(), [](const Disposable& d) { return !d.IsDisposed(); }));
}

}  // namespace rr
