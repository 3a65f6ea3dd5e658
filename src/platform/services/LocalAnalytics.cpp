#include "platform/services/LocalAnalytics.hpp"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rr {

namespace {

bool IsValidEventName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path folder, std::string fileName, Clock clock)
    : path_(folder / fileName), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

void LocalAnalytics::SetUserId(const std::string& userId) {
    userId_ = userId;
}

AnalyticsResult LocalAnalytics::CustomEvent(const std::string& eventName,
                                            const AnalyticsParameters& parameters) {
    if (!IsValidEventName(eventName)) {
        return AnalyticsResult::InvalidEventName;
    }
    nlohmann::ordered_json line;
    line["time"] = clock_();
    line["userId"] = userId_;
    line["event"] = eventName;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        line["parameters"][name] = value;
    }
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    return out ? AnalyticsResult::Ok : AnalyticsResult::WriteFailed;
}

}  // namespace rr
