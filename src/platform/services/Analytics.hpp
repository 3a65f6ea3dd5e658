#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rr {

// The result code of an analytics call; failures are reported only through it.
enum class AnalyticsResult : int {
    Ok = 0,
    InvalidEventName = 1,  // empty, or not made of ASCII letters, digits and '_'
    WriteFailed = 2,       // the event could not be recorded
};

// Named values sent with an event.
using AnalyticsParameters = std::map<std::string, std::int64_t>;

// The analytics service: events are attributed to the user id last set.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual AnalyticsResult CustomEvent(const std::string& eventName,
                                        const AnalyticsParameters& parameters) = 0;
};

}  // namespace rr
