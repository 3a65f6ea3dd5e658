#pragma once

// The shared look of every scene: named colours, sizes (fonts, margins) and pictures, from
// assets/Prefabs/Theme.json. Scene files refer to them as "$name".

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Math.hpp"
#include "platform/services/Json.hpp"

namespace rr {

class Theme {
public:
    Theme() = default;
    // Reads {"colors": {...}, "sizes": {...}, "pictures": {...}}; `file` names it in errors.
    static Theme Read(const Json& value, const std::string& file);

    std::optional<Color> FindColor(std::string_view name) const;
    std::optional<float> FindSize(std::string_view name) const;
    std::optional<std::string> FindPicture(std::string_view name) const;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<Color> ParseHex(std::string_view text);

private:
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, float> sizes_;
    std::unordered_map<std::string, std::string> pictures_;
};

}  // namespace rr
