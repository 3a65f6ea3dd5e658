#pragma once

// Authored texts with numbered holes: "あと{0}ターン！", "{0}/{1}".

#include <string>
#include <string_view>
#include <vector>

namespace rr {

class TextFormat {
public:
    // `format` with every "{i}" replaced by values[i]; holes without a value stay as written.
    static std::string Apply(std::string_view format, const std::vector<std::string>& values);
};

}  // namespace rr
