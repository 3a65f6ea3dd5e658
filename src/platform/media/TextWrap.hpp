#pragma once

// Line breaking for labels, independent of the font library: the caller measures each character
// and this decides where lines start. Japanese breaks between any two characters, except before
// closing brackets, punctuation, small kana, the prolonged sound mark and the iteration and
// voicing marks, and after opening brackets; a katakana word, and a kanji with the kanji or
// kana ending that follow it, break inside only when no other break fits the line; a full stop, comma, "！" or "？" that would start the next line hangs past
// the end of the full one instead; runs of Latin letters and digits break only at spaces.

#include <cstddef>
#include <string_view>
#include <vector>

namespace rr {

struct WrapGlyph {
    char32_t code = 0;
    float advance = 0.0f;  // pixels
};

class TextWrap {
public:
    // Decodes UTF-8 (invalid bytes become U+FFFD) into code points with their byte offsets;
    // `offsets` gets one more entry than `codes`, the end.
    static void Decode(std::string_view utf8, std::vector<char32_t>& codes,
                       std::vector<std::size_t>& offsets);
    // May a line start at `code` when `previous` ends the line before it? (Inside a katakana
    // word it may, as a last resort: Lines prefers any other break.)
    static bool CanBreakBetween(char32_t previous, char32_t code);
    // Whether `code` is a mark that may hang past the end of a full line.
    static bool Hangs(char32_t code);
    // Fills `lineStarts` with the index of the first glyph of each line. A '\n' glyph ends its
    // line (and belongs to it). With width <= 0 only '\n' breaks. A space at which a line breaks
    // stays on the line before it, where it takes no room. A line of one unbreakable run wider
    // than the width breaks where it must, and a glyph wider than the width gets a line of its
    // own, rather than anything being lost. One hanging mark may reach past the width.
    static void Lines(const std::vector<WrapGlyph>& glyphs, float width,
                      std::vector<std::size_t>& lineStarts);
};

}  // namespace rr
