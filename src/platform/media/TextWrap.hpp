#pragma once

// Line breaking for labels, independent of the font library: the caller measures each character
// and this decides where lines start. Japanese breaks between any two characters, except before
// closing punctuation and small kana or after opening brackets; runs of Latin letters and digits
// break only at spaces.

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
    // May a line start at `code` when `previous` ends the line before it?
    static bool CanBreakBetween(char32_t previous, char32_t code);
    // Fills `lineStarts` with the index of the first glyph of each line. A '\n' glyph ends its
    // line (and belongs to it). With width <= 0 only '\n' breaks. A space at which a line breaks
    // stays on the line before it, where it takes no room. A glyph wider than the width gets a
    // line of its own rather than being lost.
    static void Lines(const std::vector<WrapGlyph>& glyphs, float width,
                      std::vector<std::size_t>& lineStarts);
};

}  // namespace rr
