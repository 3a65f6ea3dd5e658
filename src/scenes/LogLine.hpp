#pragma once

// Where the developer scenes write their log lines.

#include <functional>
#include <string_view>

namespace rr {

// Hands `line` to `log`, or writes it to standard error as a line of its own when `log` is
// unset.
void LogLine(const std::function<void(std::string_view)>& log, std::string_view line);

}  // namespace rr
