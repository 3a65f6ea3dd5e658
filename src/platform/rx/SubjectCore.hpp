#pragma once

// The shared list of subscribers behind Subject and BehaviorSubject. Internal: callers see the
// subjects and their observables.

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Sink.hpp"

namespace rr {

template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    SubjectCore() = default;
    explicit SubjectCore(T initial) : value_(std::move(initial)) {}

    const std::optional<T>& Value() const { return value_; }
    bool HasObservers() const {
        for (const auto& node : nodes_) {
            if (node->active)
                return true;
        }
        return false;
    }

    void Next(const T& value) {
        if (completed_)
            return;
        // Subscribers may drop the subject itself while it delivers.
        std::shared_ptr<SubjectCore> keep = this->shared_from_this();
        if (value_) {
            *value_ = value;
            Deliver(*value_);
        } else {
            Deliver(value);
        }
    }

    void Complete() {
        if (completed_)
            return;
        completed_ = true;
        std::shared_ptr<SubjectCore> keep = this->shared_from_this();
        {
            DeliveryScope scope(*this);
            const std::size_t count = nodes_.size();
            for (std::size_t i = 0; i < count; ++i) {
                Node* node = nodes_[i].get();
                if (!node->active)
                    continue;
                node->active = false;
                if (node->sink.completed)
                    node->sink.completed();
            }
            for (auto& node : nodes_)
                node->active = false;
            dirty_ = true;
        }
    }

    Disposable Add(Sink<T> sink) {
        if (completed_) {
            if (sink.completed)
                sink.completed();
            return Disposable();
        }
        auto node = std::make_shared<Node>(Node{std::move(sink), true});
        nodes_.push_back(node);
        std::weak_ptr<SubjectCore> weakCore = this->weak_from_this();
        std::weak_ptr<Node> weakNode = node;
        Disposable handle([weakCore, weakNode] {
            if (auto n = weakNode.lock()) {
                n->active = false;
                if (auto core = weakCore.lock())
                    core->Remove(n.get());
            }
        });
        if (value_) {
            std::shared_ptr<SubjectCore> keep = this->shared_from_this();
            DeliveryScope scope(*this);
            // A copy: the subscriber may set a new value while it handles this one.
            const T current = *value_;
            if (node->sink.next)
                node->sink.next(current);
        }
        return handle;
    }

private:
    struct Node {
        Sink<T> sink;
        bool active;
    };

    // Nodes are only marked while delivering and swept once the outermost delivery is over,
    // so a subscriber may dispose itself or others from inside a callback.
    class DeliveryScope {
    public:
        explicit DeliveryScope(SubjectCore& core) : core_(core) { ++core_.delivering_; }
        ~DeliveryScope() {
            if (--core_.delivering_ == 0 && core_.dirty_)
                core_.Sweep();
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        SubjectCore& core_;
    };

    void Deliver(const T& value) {
        DeliveryScope scope(*this);
        // Subscribers added during this delivery are past `count` and do not get this value.
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = nodes_[i].get();
            if (node->active && node->sink.next)
                node->sink.next(value);
        }
    }

    void Remove(Node* node) {
        if (delivering_ > 0) {
            dirty_ = true;
            return;
        }
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            if (nodes_[i].get() == node) {
                nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Sweep() {
        dirty_ = false;
        std::vector<std::shared_ptr<Node>> swept;
        for (auto& node : nodes_) {
            if (!node->active)
                swept.push_back(std::move(node));
        }
        std::size_t kept = 0;
        for (auto& node : nodes_) {
            if (node)
                nodes_[kept++] = std::move(node);
        }
        nodes_.resize(kept);
        // `swept` dies here, after the list is consistent again: destroying a sink may run
        // code that subscribes to this subject.
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    std::optional<T> value_;
    int delivering_ = 0;
    bool dirty_ = false;
    bool completed_ = false;
};

// The read-only side of a subject's core. It holds the core weakly: once the subject is gone,
// subscribing delivers nothing.
template <class T>
Observable<T> ObservableOf(const std::shared_ptr<SubjectCore<T>>& core) {
    std::weak_ptr<SubjectCore<T>> weak = core;
    return Observable<T>([weak](Sink<T> sink) {
        auto c = weak.lock();
        return c ? c->Add(std::move(sink)) : Disposable();
    });
}

}  // namespace rr
