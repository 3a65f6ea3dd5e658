#include "platform/scenefile/Theme.hpp"

#include <nlohmann/json.hpp>

#include "platform/scenefile/SceneFields.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr {

std::optional<Color> Theme::ParseHex(std::string_view text) {
    // The size is tested first, so text[0] is not read from an empty view. Both accepted sizes are
    // odd, which keeps text[i + 1] in range below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha stays 1 when only six digits follow: "#FF8000" gives 1, about 0.502, 0 and 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Theme Theme::Read(const Json& value, const std::string& file) {
    Theme theme;
    SceneFields root(value, file, "", nullptr, nullptr);
    if (root.Has("colors")) {
        SceneFields colors = root.Object("colors");
        for (const auto& [name, v] : colors.Raw("")->items()) {
            (void)v;
            theme.colors_[name] = colors.ColorOf(name);
        }
    }
    if (root.Has("sizes")) {
        SceneFields sizes = root.Object("sizes");
        for (const auto& [name, v] : sizes.Raw("")->items()) {
            (void)v;
            theme.sizes_[name] = sizes.Float(name);
        }
    }
    if (root.Has("pictures")) {
        SceneFields pictures = root.Object("pictures");
        for (const auto& [name, v] : pictures.Raw("")->items()) {
            (void)v;
            theme.pictures_[name] = pictures.String(name);
        }
    }
    root.CheckAllRead();
    return theme;
}

std::optional<Color> Theme::FindColor(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied into a string for the search.
    const auto it = colors_.find(std::string(name));
    return it == colors_.end() ? std::nullopt : std::optional<Color>(it->second);
}

std::optional<float> Theme::FindSize(std::string_view name) const {
    const auto it = sizes_.find(std::string(name));
    return it == sizes_.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<std::string> Theme::FindPicture(std::string_view name) const {
    const auto it = pictures_.find(std::string(name));
    return it == pictures_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace rr
