// Every character of the English tables is drawn by the font the desktop game draws with (the
// one fontconfig finds, as the game finds it): a character the font lacks is a box on screen.
// The web build checks its own cut of the font when it is made.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/FontLocator.hpp"

namespace rr::sdl {
namespace {

namespace fs = std::filesystem;

// The code points of UTF-8 `text` (the tables are read as JSON, so it is well formed).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

class FontCoverage {
public:
    explicit FontCoverage(const FontChoice& choice) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0)
            throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
        font_ = TTF_OpenFontIndex(choice.file.c_str(), 24, choice.index);
        if (font_ == nullptr)
            throw std::runtime_error(choice.file + ": " + TTF_GetError());
    }
    ~FontCoverage() { TTF_CloseFont(font_); }
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    // The characters of `text` the font has no glyph for (line breaks are not drawn).
    std::set<char32_t> Missing(const std::string& text) const {
        std::set<char32_t> missing;
        for (const char32_t c : CodePoints(text))
            if (c >= 0x20 && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) == 0)
                missing.insert(c);
        return missing;
    }

private:
    TTF_Font* font_ = nullptr;
};

std::string Hex(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c);
    return out.str();
}

TEST(FontCoverage, TheDesktopFontDrawsEveryCharacterOfTheEnglishTables) {
    const FontCoverage font(FontLocator::Locate(""));
    // The check itself sees a character this font cannot have, or it proves nothing.
    ASSERT_EQ(font.Missing("A\U0001F600").size(), 1u);

    const fs::path tables = fs::path(RR_ASSETS_DIR) / "Lang" / "en";
    int texts = 0;
    std::map<char32_t, std::string> firstSeen;  // a missing character and where it first is
    for (const fs::directory_entry& entry : fs::directory_iterator(tables)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& [japanese, english] : table.at("texts").items()) {
            ++texts;
            for (const char32_t c : font.Missing(english.get<std::string>()))
                firstSeen.emplace(c, entry.path().filename().string() + ": \"" + japanese + "\"");
        }
    }
    ASSERT_GT(texts, 0) << "no English texts under " << tables;
    for (const auto& [c, where] : firstSeen)
        ADD_FAILURE() << Hex(c) << " has no glyph in the font, in " << where;
}

}  // namespace
}  // namespace rr::sdl
