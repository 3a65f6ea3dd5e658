#pragma once

// The rich-text markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA> or <color=name>,
// <b>, <size=N>, each closed by </color>, </b>, </size>. Tags nest. Anything that is not a
// well-formed known tag (a lone '<', an unknown tag, a closing tag with nothing open) is literal
// text, so a typo shows on screen instead of swallowing the line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"

namespace rr {

// A stretch of text with one style. `text` points into the parsed markup.
struct RichTextRun {
    std::string_view text;
    Color color;
    bool bold = false;
    float size = 0.0f;
};

class RichText {
public:
    // Colours and sizes open at once that get their own style; one opened deeper still counts
    // as applied but leaves the style of the level below it.
    static constexpr int kMaxOpenStyles = 7;

    // Appends the runs of `markup` to `runs` (cleared first). Sizes of <size=N> are multiplied
    // by `sizeScale`; text outside any size tag has `baseSize`.
    static void Parse(std::string_view markup, const Color& baseColor, float baseSize,
                      float sizeScale, std::vector<RichTextRun>& runs);
    // The text without its markup.
    static std::string Strip(std::string_view markup);
    // Length in UTF-16 code units, counting markup too (the text timings are built on this).
    static int Utf16Length(std::string_view utf8);
    // Bytes of the UTF-8 character that starts with `lead`, as Utf16Length reads them.
    static std::size_t Utf8CharBytes(unsigned char lead) {
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    // Parses a colour: "#RRGGBB", "#RRGGBBAA" or a name (white, black, red, green, blue, yellow,
    // cyan, magenta, grey/gray, orange). Returns false and leaves `out` alone when it is neither.
    static bool ParseColor(std::string_view text, Color& out);
};

}  // namespace rr
