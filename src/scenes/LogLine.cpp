/*
 * Passes a log line to the given function, or to standard error without one.
 */
#include "scenes/LogLine.hpp"

#include <cstdio>

namespace rr {

void LogLine(const std::function<void(std::string_view)>& log, std::string_view line) {
    if (log) {
        log(line);
    } else {
        // The precision bounds the read, because a string_view need not end in a null.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

}  // namespace rr
