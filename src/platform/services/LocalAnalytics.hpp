#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/services/Analytics.hpp"

namespace rr {

// Records events on this machine: each event is one JSON line appended to a file in the data
// folder, {"time":<unix seconds>,"userId":"...","event":"launch","parameters":{"rebirth_count":0}}.
class LocalAnalytics final : public Analytics {
public:
    using Clock = std::function<std::int64_t()>;

    // `clock` gives the time written with each event (seconds since 1970; the system clock when
    // empty).
    explicit LocalAnalytics(std::filesystem::path folder, std::string fileName = "analytics.jsonl",
                            Clock clock = {});

    void SetUserId(const std::string& userId) override;
    AnalyticsResult CustomEvent(const std::string& eventName,
                                const AnalyticsParameters& parameters) override;

    const std::filesystem::path& FilePath() const { return path_; }

private:
    std::filesystem::path path_;
    Clock clock_;
    std::string userId_;
};

}  // namespace rr
