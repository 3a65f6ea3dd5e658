#include "platform/media/TextWrap.hpp"

#include <algorithm>
#include <iterator>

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

// Characters that may not begin a line: closing brackets and quotes, punctuation, small kana,
// the prolonged sound mark, iteration and voicing marks, and the marks that belong to the
// character before them (leaders, the wave dash, units).
bool IsClosing(char32_t c) {
    static constexpr char32_t list[] = {
        U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'‼', U'⁇', U'⁈', U'⁉',
        U'ー', U'…', U'‥', U'」', U'』', U'）', U'】', U'〉', U'》', U'〕', U'］', U'｝', U'〙',
        U'〗', U'〟', U'’', U'”', U'｠', U'»', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ',
        U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ',
        U'ョ', U'ヮ', U'ヵ', U'ヶ', U'ゝ', U'ゞ', U'ヽ', U'ヾ', U'々', U'〻', U'゛', U'゜', U'〜',
        U'～', U'゠', U'‐', U'–', U'％', U'℃', U'°', U'ｧ', U'ｨ', U'ｩ', U'ｪ', U'ｫ', U'ｬ', U'ｭ',
        U'ｮ', U'ｯ', U'ｰ', U'｡', U'､', U'｣', U'!', U'?', U',', U'.', U')', U']', U'}', U':',
        U';', U'%'};
    if (c >= 0x31F0 && c <= 0x31FF)  // small katakana for Ainu
        return true;
    // Sorted once, so each glyph costs a binary search rather than a walk of the list.
    static const std::vector<char32_t> sorted = [] {
        std::vector<char32_t> v(std::begin(list), std::end(list));
        std::sort(v.begin(), v.end());
        return v;
    }();
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

// Characters that may not end a line.
bool IsOpening(char32_t c) {
    static constexpr char32_t list[] = {U'「', U'『', U'（', U'【', U'〈', U'《', U'〔', U'［',
                                        U'｛', U'〘', U'〖', U'〝', U'‘', U'“', U'｟', U'«',
                                        U'｢', U'(',  U'[',  U'{'};
    for (char32_t item : list) {
        if (item == c)
            return true;
    }
    return false;
}

// Katakana (with the prolonged sound mark and the half-width forms): a run of them is one word.
bool IsKatakana(char32_t c) {
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || c == 0x30FD || c == 0x30FE ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// Kanji (with the iteration mark) and hiragana: a kanji followed by kanji or by its kana ending
// is most often one word ("見守って"), so a break there is a last resort too, while a break
// after a particle before the next kanji ("を|見守って") reads naturally.
bool IsKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005 || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}

// Punctuation that may hang past the end of a full line rather than drag the word before it
// onto the next line, where it would stand almost alone.
bool IsHanging(char32_t c) {
    return c == U'、' || c == U'。' || c == U'，' || c == U'．' || c == U'！' || c == U'？' ||
           c == U'､' || c == U'｡';
}

enum class Break { None, InsideWord, Free };

Break BreakBetween(char32_t previous, char32_t code) {
    if (!TextWrap::CanBreakBetween(previous, code))
        return Break::None;
    if (IsKatakana(previous) && IsKatakana(code))
        return Break::InsideWord;
    if (IsKanji(previous) && (IsKanji(code) || IsHiragana(code)))
        return Break::InsideWord;
    return Break::Free;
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
    // The last places in the line where it may restart (0 = none yet), and the line's width up
    // to each: a free break, and one inside a katakana word, taken only when there is no other.
    std::size_t freeBreak = 0;
    float widthBeforeFree = 0.0f;
    std::size_t wordBreak = 0;
    float widthBeforeWord = 0.0f;
    bool hung = false;  // the line already lets a punctuation mark hang past its end
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const WrapGlyph& glyph = glyphs[i];
        if (glyph.code == '\n') {
            lineStart = i + 1;
            if (lineStart < glyphs.size())
                lineStarts.push_back(lineStart);
            lineWidth = 0.0f;
            freeBreak = wordBreak = 0;
            hung = false;
            continue;
        }
        if (i > lineStart) {
            const Break kind = BreakBetween(glyphs[i - 1].code, glyph.code);
            if (kind == Break::Free) {
                freeBreak = i;
                widthBeforeFree = lineWidth;
            } else if (kind == Break::InsideWord) {
                wordBreak = i;
                widthBeforeWord = lineWidth;
            }
        }
        bool overflows = width > 0.0f && lineWidth + glyph.advance > width && i > lineStart &&
                         !IsSpace(glyph.code);
        if (overflows && !hung && IsHanging(glyph.code) && lineWidth <= width) {
            hung = true;
            overflows = false;
        }
        if (overflows) {
            std::size_t restart = i;
            float before = lineWidth;
            if (freeBreak > lineStart) {
                restart = freeBreak;
                before = widthBeforeFree;
            } else if (wordBreak > lineStart) {
                restart = wordBreak;
                before = widthBeforeWord;
            }
            lineWidth -= before;
            // Breaks inside a word that lie past the restart stay usable on the new line.
            if (wordBreak > restart) {
                widthBeforeWord -= before;
            } else {
                wordBreak = 0;
            }
            lineStart = restart;
            lineStarts.push_back(lineStart);
            freeBreak = 0;
            hung = false;
        }
        lineWidth += glyph.advance;
    }
}

bool TextWrap::Hangs(char32_t code) {
    return IsHanging(code);
}

}  // namespace rr
