#pragma once

#include <functional>

namespace rr {

// The receiving end of a subscription: what to do with each value and with the completion.
// Either may be empty.
template <class T>
struct Sink {
    std::function<void(const T&)> next;
    std::function<void()> completed;
};

}  // namespace rr
