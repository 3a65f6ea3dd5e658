/*
 * Copies a format from left to right, swapping numbered holes for values in a single pass, so
 * braces inside an inserted value are not expanded again.
 */
#include "panels/TextFormat.hpp"

namespace rr {

std::string TextFormat::Apply(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && index < values.size()) {
                    out += values[index];
                    // Moves to the closing brace; the loop's increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        // After a failed match only the brace itself is copied, so "{a{0}" with the value "5"
        // becomes "{a5".
        out += format[i];
    }
    return out;
}

}  // namespace rr
