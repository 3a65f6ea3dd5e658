#pragma once

// A list of listeners, as buttons and sliders raise them. A listener may add or remove listeners
// while the event is raised: added ones are called from the next raise on; a removed one that
// has not been called yet in the current raise is not called; after RemoveAllListeners no
// further listener of the current raise is called. Raising allocates nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.hpp"

namespace rr {

template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Adds `listener` and returns its connection: disposing it removes this listener (also from
    // inside a raise, more than once, or after the event is gone). The connection must be kept
    // or tied to its owner (AddTo(connection, *this)): a listener that outlives its owner runs
    // on a dead object.
    [[nodiscard]] Disposable AddListener(std::function<void(Args...)> listener) {
        Core& core = Open();
        const std::uint64_t id = ++core.lastId;
        if (core.depth > 0) {
            core.pending.push_back(Entry{id, std::move(listener), false});
        } else {
            core.listeners.push_back(Entry{id, std::move(listener), false});
        }
        return Disposable([weak = std::weak_ptr<Core>(core_), id] {
            if (std::shared_ptr<Core> alive = weak.lock())
                alive->Remove(id);
        });
    }
    void RemoveAllListeners() {
        if (!core_)
            return;
        Core& core = *core_;
        core.pending.clear();
        if (core.depth > 0) {
            core.cleared = true;
        } else {
            core.listeners.clear();
        }
    }
    std::size_t listenerCount() const {
        if (!core_)
            return 0;
        std::size_t n = core_->pending.size();
        if (!core_->cleared) {
            for (const Entry& e : core_->listeners)
                n += e.removed ? 0 : 1;
        }
        return n;
    }
    void Invoke(Args... args) {
        if (!core_)
            return;
        Core& core = *core_;
        ++core.depth;
        const std::size_t count = core.listeners.size();
        for (std::size_t i = 0; i < count && !core.cleared; ++i) {
            if (!core.listeners[i].removed)
                core.listeners[i].call(args...);
        }
        if (--core.depth == 0)
            core.Settle();
    }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void(Args...)> call;
        bool removed;
    };
    // Shared with the connections, which hold it weakly.
    struct Core {
        std::vector<Entry> listeners;
        std::vector<Entry> pending;
        std::uint64_t lastId = 0;
        int depth = 0;
        bool cleared = false;
        bool removedAny = false;

        void Remove(std::uint64_t id) {
            for (auto it = pending.begin(); it != pending.end(); ++it) {
                if (it->id == id) {
                    pending.erase(it);
                    return;
                }
            }
            for (auto it = listeners.begin(); it != listeners.end(); ++it) {
                if (it->id != id)
                    continue;
                if (depth > 0) {
                    // It may be the listener running now: its function must outlive the call.
                    it->removed = true;
                    removedAny = true;
                } else {
                    listeners.erase(it);
                }
                return;
            }
        }
        // After the outermost raise: drops what was removed or cleared during it and takes in
        // the listeners added meanwhile.
        void Settle() {
            if (cleared) {
                listeners.clear();
            } else if (removedAny) {
                listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                               [](const Entry& e) { return e.removed; }),
                                listeners.end());
            }
            cleared = false;
            removedAny = false;
            for (auto& e : pending)
                listeners.push_back(std::move(e));
            pending.clear();
        }
    };

    Core& Open() {
        if (!core_)
            core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace rr
