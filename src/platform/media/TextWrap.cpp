/*
 * Splits text into lines in two stages: Decode turns UTF-8 into code points with byte offsets, and
 * Lines takes code points with measured advances and finds where lines start. Lines goes forward
 * once, asking CanBreakBetween about neighbouring glyphs and remembering the latest permitted
 * place, to which it returns when the width is exceeded. No state is kept between calls.
 */
#include "platform/media/TextWrap.hpp"

namespace rr {
namespace {

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000 ||
           (c >= 0x3000 && c <= 0x303F);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters that may not begin a line.
bool IsClosing(char32_t c) {
    static constexpr char32_t list[] = {
        U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'ー', U'…',
        U'‥',  U'」', U'』', U'）', U'】', U'〉', U'》', U'〕', U'］', U'｝', U'ぁ',
        U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ァ', U'ィ',
        U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'々',
        U'〜', U'!',  U'?',  U',',  U'.',  U')',  U']',  U'}',  U':',  U';'};
    for (char32_t item : list) {
        if (item == c)
            return true;
    }
    return false;
}

// Characters that may not end a line.
bool IsOpening(char32_t c) {
    static constexpr char32_t list[] = {U'「', U'『', U'（', U'【', U'〈', U'《',
                                        U'〔', U'［', U'｛', U'(',  U'[',  U'{'};
    for (char32_t item : list) {
        if (item == c)
            return true;
    }
    return false;
}

}  // namespace

void TextWrap::Decode(std::string_view utf8, std::vector<char32_t>& codes,
                      std::vector<std::size_t>& offsets) {
    codes.clear();
    offsets.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        offsets.push_back(i);
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            length = 0;  // a stray continuation byte
        }
        // The last test is needed because leads of 0xF8 and above fall into the three-byte branch.
        // The size test comes before the loop, so a sequence cut off at the end is not read past
        // the text.
        bool valid = length > 0 && i + length <= utf8.size() && lead < 0xF8;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0u) != 0x80u)
                valid = false;
            // Each continuation byte adds six bits: E3 81 82 goes from 3 to 0xC1 to 0x3042.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Only one byte is skipped, so a good character after a broken lead survives: C3 41 gives
        // U+FFFD and then 'A'.
        if (!valid) {
            codes.push_back(0xFFFD);
            i += 1;
            continue;
        }
        codes.push_back(code);
        i += length;
    }
    offsets.push_back(utf8.size());
}

bool TextWrap::CanBreakBetween(char32_t previous, char32_t code) {
    if (previous == 0)
        return false;
    // Tested before the space rules, so a space followed by ')' still gives no break.
    if (IsClosing(code) || IsOpening(previous))
        return false;
    // In a run of spaces only the place after the last one is a break, so the next line starts
    // with text.
    if (IsSpace(previous))
        return !IsSpace(code);
    if (IsSpace(code))
        return false;
    return IsWide(previous) || IsWide(code);
}

void TextWrap::Lines(const std::vector<WrapGlyph>& glyphs, float width,
                     std::vector<std::size_t>& lineStarts) {
    lineStarts.clear();
    lineStarts.push_back(0);
    std::size_t lineStart = 0;
    float lineWidth = 0.0f;
    std::size_t lastBreak = 0;      // a glyph index where the line may restart; 0 = none yet
    float widthBeforeBreak = 0.0f;  // width of the line up to lastBreak
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const WrapGlyph& glyph = glyphs[i];
        if (glyph.code == '\n') {
            lineStart = i + 1;
            // A newline at the very end starts no further line: "a\n" gives just index 0.
            if (lineStart < glyphs.size())
                lineStarts.push_back(lineStart);
            lineWidth = 0.0f;
            lastBreak = 0;
            continue;
        }
        if (i > lineStart && CanBreakBetween(glyphs[i - 1].code, glyph.code)) {
            lastBreak = i;
            widthBeforeBreak = lineWidth;
        }
        // Requiring i > lineStart keeps a glyph wider than the line from leaving an empty line
        // before it.
        const bool overflows = width > 0.0f && lineWidth + glyph.advance > width && i > lineStart &&
                               !IsSpace(glyph.code);
        if (overflows) {
            std::size_t restart = i;
            if (lastBreak > lineStart && lastBreak <= i) {
                restart = lastBreak;
                // The glyphs from lastBreak up to i move to the new line and take their width
                // along: 95 with 60 before the break leaves 35.
                lineWidth -= widthBeforeBreak;
            } else {
                lineWidth = 0.0f;
            }
            lineStart = restart;
            lineStarts.push_back(lineStart);
            // The old break now lies at the line's start and must not be used again.
            lastBreak = 0;
            if (restart == i)
                lineWidth = 0.0f;
        }
        lineWidth += glyph.advance;
    }
}

}  // namespace rr
