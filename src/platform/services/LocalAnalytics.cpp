/*
 * Turns each event into one compact JSON line and appends it to the file, opening and closing that
 * file within the call so that no descriptor stays open between events. The user id set beforehand
 * is stamped on later events; until one is set, the field is an empty string. A rejected name
 * returns before the clock is read or the disk is touched.
 */
#include "platform/services/LocalAnalytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/services/Json.hpp"

namespace rr {

namespace {

// The ranges are compared by hand, so the answer does not depend on the locale: "quest_2" passes,
// while "quest-2" and an empty name fail.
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
    Json line;
    line["time"] = clock_();
    line["userId"] = userId_;
    line["event"] = eventName;
    line["parameters"] = Json::object();
    for (const auto& [name, value] : parameters) {
        line["parameters"][name] = value;
    }
    // The error code is not examined: if the folder could not be made, the open below fails and
    // reports WriteFailed.
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    // The lines carry the user id: the file is the user's alone, also when an older version
    // made it readable to everyone.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        return AnalyticsResult::WriteFailed;
    }
    // Best effort: a file system without modes (a memory card) still takes the events.
    (void)::fchmod(fd, 0600);
    bool ok = true;
    // The replace handler swaps invalid UTF-8 for U+FFFD where the default would throw. Line
    // breaks inside strings are escaped, so an event stays on one line.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const char* data = text.data();
    std::size_t left = text.size();
    // A write may take only part of the text, so the loop advances by what was accepted. An
    // interrupted call is retried; a result of 0 counts as failure, or the loop could spin.
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        if (ok) {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // The close comes first in the expression so that it also runs after a failed write.
    ok = ::close(fd) == 0 && ok;
    return ok ? AnalyticsResult::Ok : AnalyticsResult::WriteFailed;
}

}  // namespace rr
