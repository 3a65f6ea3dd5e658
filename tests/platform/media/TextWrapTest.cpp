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

// Each row: a text, the line's width in glyphs of 10 px, and the lines a reader must see.
struct BreakCase {
    const char* why;
    const char* text;
    float width;
    Lines lines;
};

TEST(TextWrap, FollowsTheJapaneseLineBreakingRules) {
    const BreakCase cases[] = {
        {"the dragon count-down keeps its katakana word whole", "ドラゴン襲来まで、あと11ターン！",
         150.0f, {"ドラゴン襲来まで、あと11", "ターン！"}},
        {"the count-down's closing mark hangs rather than wrap alone",
         "ドラゴン襲来まで、あと11ターン！", 160.0f, {"ドラゴン襲来まで、あと11ターン！"}},
        {"a question mark hangs instead of dragging its kana down", "復活しますか？", 60.0f,
         {"復活しますか？"}},
        {"after a hanging mark the next word starts the line", "はい。いいえ。", 20.0f,
         {"はい。", "いい", "え。"}},
        {"a full stop hangs past a full line", "あいう。えお", 30.0f, {"あいう。", "えお"}},
        {"a comma hangs past a full line", "あいう、えおか", 30.0f, {"あいう、", "えおか"}},
        {"a full stop after a bracket may not start a line", "あいう」。", 30.0f,
         {"あい", "う」。"}},
        {"an opening bracket may not end a line", "あいう「えお", 40.0f, {"あいう", "「えお"}},
        {"a closing bracket may not start a line", "あいう」えお", 30.0f,
         {"あい", "う」え", "お"}},
        {"a small kana may not start a line", "あいうっえ", 30.0f, {"あい", "うっえ"}},
        {"a small katakana may not start a line", "あいうャえ", 30.0f, {"あい", "うャえ"}},
        {"the prolonged sound mark may not start a line", "すごーい", 20.0f, {"す", "ごー", "い"}},
        {"an iteration mark stays with its kanji", "あ時々", 20.0f, {"あ", "時々"}},
        {"a leader is not split from the word before it", "あいう……", 40.0f, {"あい", "う……"}},
        {"a katakana word moves down whole", "女神はアイスゴーレムを", 80.0f,
         {"女神は", "アイスゴーレムを"}},
        {"a katakana word after a break fits on the next line", "氷のゴーレム", 40.0f,
         {"氷の", "ゴーレム"}},
        {"katakana beside kanji still breaks between the two", "ゴーレム討伐", 40.0f,
         {"ゴーレム", "討伐"}},
        {"a word longer than the line breaks inside as a last resort", "アイスゴーレム", 30.0f,
         {"アイス", "ゴーレ", "ム"}},
        {"a kanji word and its kana ending move down whole", "女神はあなたを見守って", 80.0f,
         {"女神はあなたを", "見守って"}},
        {"a kanji compound longer than the line breaks inside", "魔王城大広間", 30.0f,
         {"魔王城", "大広間"}},
        {"digits stay together after kana", "あと11ターン", 30.0f, {"あと", "11", "ターン"}},
        {"without a width only newlines break", "ドラゴン襲来まで", 0.0f, {"ドラゴン襲来まで"}},
        {"a newline ends its line", "勇者\nの旅", 100.0f, {"勇者\n", "の旅"}},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.why << ": " << c.text << " at " << c.width;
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
