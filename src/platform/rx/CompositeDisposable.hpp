#pragma once

// A group of subscriptions disposed together: a component keeps one and clears it when it dies
// (the destructor disposes it too), a view keeps one per bound model and clears it on rebinding.

#include <cstddef>
#include <vector>

#include "platform/rx/Disposable.hpp"

namespace rr {

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable();
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    // Moving disposes what the target held and hands it the source's subscriptions.
    CompositeDisposable(CompositeDisposable&& other) noexcept;
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;

    // Keeps `d`; when the group is already disposed, disposes `d` at once instead.
    void Add(Disposable d);
    // Disposes every member; later additions are disposed at once.
    void Dispose();
    // Disposes every member and stays open for new ones.
    void Clear();
    bool IsDisposed() const { return disposed_; }
    // Members not yet disposed.
    std::size_t Count() const;

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

}  // namespace rr
