#pragma once

// Finds every text a player can read that a language's tables lack: each string value holding
// Japanese in the assets' JSON (scenes, prefabs, the theme, game data, the page's notices), and
// each such string literal in the C++ sources (formats the code fills), with its place, so a
// translator is told where each missing text is and a text added later cannot slip through.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class TranslationTable;

struct PlacedText {
    std::string place;  // "Scenes/main.json: /objects/3/Text/text" or "platform/ads/X.cpp:72"
    std::string text;
};

class TranslationCheck {
public:
    // The texts of every .json file under `assets` but the tables (Lang/), in file order.
    static std::vector<PlacedText> AssetTexts(const std::filesystem::path& assets);
    // The texts of one JSON document; `file` names it in the places.
    static std::vector<PlacedText> JsonTexts(std::string_view json, const std::string& file);
    // The string literals of every .cpp and .hpp file under `source`; comments are skipped.
    static std::vector<PlacedText> SourceTexts(const std::filesystem::path& source);
    // `quotes` also opens strings with ' (script, not C++, where it opens a character).
    static std::vector<PlacedText> CodeTexts(std::string_view code, const std::string& file,
                                             bool quotes = false);
    // The web page's own texts: its .html files' text between tags and quoted attribute
    // values, and its .js files' string literals, under `web`.
    static std::vector<PlacedText> PageTexts(const std::filesystem::path& web);
    static std::vector<PlacedText> HtmlTexts(std::string_view html, const std::string& file);
    // The texts `table` has no translation for.
    static std::vector<PlacedText> Missing(const std::vector<PlacedText>& texts,
                                           const TranslationTable& table);
};

}  // namespace rr
