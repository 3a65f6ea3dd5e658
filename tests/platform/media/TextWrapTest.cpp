#include <gtest/gtest.h>

#include <string>

#include "platform/media/TextWrap.hpp"

namespace rr {
namespace {

// Lays `utf8` out with every character `advance` wide and returns the lines as strings.
std::vector<std::string> Wrap(std::string_view utf8, float width, float advance = 10.0f) {
    std::vector<char32_t> codes;
    std::vector<std::size_t> offsets;
    TextWrap::Decode(utf8, codes, offsets);
    std::vector<WrapGlyph> glyphs;
    for (char32_t c : codes)
        glyphs.push_back(WrapGlyph{c, advance});
    std::vector<std::size_t> starts;
    TextWrap::Lines(glyphs, width, starts);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : codes.size();
        lines.emplace_back(utf8.substr(offsets[starts[i]], offsets[end] - offsets[starts[i]]));
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextWrap, DecodesUtf8AndReplacesBrokenBytes) {
    std::vector<char32_t> codes;
    std::vector<std::size_t> offsets;
    TextWrap::Decode("aé勇\xF0\x9F\x97\xA1\xFFz\xE3\x81", codes, offsets);
    EXPECT_EQ(codes,
              (std::vector<char32_t>{U'a', U'é', U'勇', 0x1F5E1, 0xFFFD, U'z', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3, 6, 10, 11, 12, 13, 14}));
}

TEST(TextWrap, JapaneseBreaksBetweenCharacters) {
    EXPECT_EQ(Wrap("ドラゴン襲来まで", 40.0f), (Lines{"ドラゴン", "襲来まで"}));
    EXPECT_EQ(Wrap("ドラゴン襲来まで", 0.0f), (Lines{"ドラゴン襲来まで"}));
    EXPECT_EQ(Wrap("勇者\nの旅", 100.0f), (Lines{"勇者\n", "の旅"}));
}

TEST(TextWrap, KeepsPunctuationAndBracketsWithTheirWords) {
    // "。" may not start a line: the line breaks one character earlier.
    EXPECT_EQ(Wrap("あいう。えお", 30.0f), (Lines{"あい", "う。え", "お"}));
    // "「" may not end a line.
    EXPECT_EQ(Wrap("あいう「えお", 40.0f), (Lines{"あいう", "「えお"}));
}

TEST(TextWrap, LatinWordsBreakAtSpacesAndLongWordsStillFit) {
    EXPECT_EQ(Wrap("tap to start", 60.0f), (Lines{"tap to ", "start"}));
    EXPECT_EQ(Wrap("abcdefgh", 30.0f), (Lines{"abc", "def", "gh"}));
    EXPECT_EQ(Wrap("HP 120/120 です", 100.0f), (Lines{"HP 120/120 ", "です"}));
    EXPECT_EQ(Wrap("HP 120/120 です", 80.0f), (Lines{"HP ", "120/120 ", "です"}));
    // A glyph wider than the line gets a line of its own.
    EXPECT_EQ(Wrap("竜竜", 5.0f), (Lines{"竜", "竜"}));
}

}  // namespace
}  // namespace rr
