#pragma once

// A list of listeners, as buttons and sliders raise them. A listener may add or remove listeners
// while the event is raised: added ones are called from the next raise on; after
// RemoveAllListeners no further listener of the current raise is called. Raising allocates
// nothing.

#include <functional>
#include <utility>
#include <vector>

namespace rr {

template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> listener) {
        if (depth_ > 0) {
            pending_.push_back(std::move(listener));
        } else {
            listeners_.push_back(std::move(listener));
        }
    }
    void RemoveAllListeners() {
        pending_.clear();
        if (depth_ > 0) {
            cleared_ = true;
        } else {
            listeners_.clear();
        }
    }
    std::size_t listenerCount() const {
        return (cleared_ ? 0 : listeners_.size()) + pending_.size();
    }
    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && !cleared_; ++i)
            listeners_[i](args...);
        if (--depth_ == 0) {
            if (cleared_)
                listeners_.clear();
            cleared_ = false;
            for (auto& l : pending_)
                listeners_.push_back(std::move(l));
            pending_.clear();
        }
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
    std::vector<std::function<void(Args...)>> pending_;
    int depth_ = 0;
    bool cleared_ = false;
};

}  // namespace rr
