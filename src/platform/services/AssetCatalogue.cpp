#include "platform/services/AssetCatalogue.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/services/JsonReader.hpp"
#include "platform/services/Translation.hpp"

namespace rr {

std::shared_ptr<const Json> AssetCatalogue::LoadJson(std::string_view path) const {
    Json json = JsonReader::Parse(LoadText(path), FileName(path));
    // The player's texts enter the game here, so everything built from an asset speaks the
    // game's language; the tables themselves are read as written.
    if (path.substr(0, 5) != "Lang/")
        Translation::Apply(json);
    return std::make_shared<const Json>(std::move(json));
}

void AssetCatalogue::CheckPath(std::string_view path) {
    const auto bad = [&](const char* why) {
        throw std::invalid_argument("asset path \"" + std::string(path) + "\": " + why);
    };
    if (path.empty()) {
        bad("empty");
    }
    if (path.front() == '/' || path.back() == '/') {
        bad("must be relative and not end in '/'");
    }
    std::size_t start = 0;
    // Walks the components; for "a/b" start is 0, then 2, then 4, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            bad("empty, '.' or '..' component");
        }
        // A backslash could act as a separator on Windows, and a NUL would cut the path short in C
        // file calls.
        if (part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos) {
            bad("contains '\\' or a NUL character");
        }
        start = end + 1;
    }
}

}  // namespace rr
