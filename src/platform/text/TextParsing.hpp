#pragma once

// Small helpers shared by the parsers of our text formats (rich text, pixel art, scores).

#include <string>
#include <string_view>

namespace rr {

// The value of a hexadecimal digit, or -1 when `c` is not one.
int HexDigit(char c);

// `s` without leading spaces and tabs and without trailing spaces, tabs and carriage returns.
std::string_view TrimSpaces(std::string_view s);

// Calls `onLine(line)` for every line of `text`, split at '\n' (the last line may lack one).
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        onLine(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

// Reads a whole file as bytes. Returns false, leaving `out` as it was, when it cannot be opened
// or read.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace rr
