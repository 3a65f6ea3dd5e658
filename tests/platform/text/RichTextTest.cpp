/*
 * Checks a parser that turns markup into a flat list of runs, each with its text, weight, colour
 * and size. Parse gets the base colour, the base size and a scale, and fills the caller's vector.
 * The tests compare the runs with expected lists, then cover the colour parser, the tag stripper
 * and the length count on their own.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.hpp"

namespace rr {
namespace {

// The two vectors run in parallel, with one entry for each expected run.
struct RunCase {
    const char* markup;
    std::vector<std::string> texts;
    std::vector<bool> bold;
};

TEST(RichText, SplitsIntoStyledRunsAndKeepsMalformedTagsAsText) {
    // A tag disappears only if it can be read completely; otherwise its characters stay in the
    // text. Bold counts its depth: in the third case one closing tag leaves y bold, and x and y
    // remain separate runs although they look the same.
    const RunCase cases[] = {
        {"plain", {"plain"}, {false}},
        {"a<b>bold</b>c", {"a", "bold", "c"}, {false, true, false}},
        {"<b><b>x</b>y</b>", {"x", "y"}, {true, true}},
        {"1 < 2", {"1 < 2"}, {false}},
        {"<i>no</i>", {"<i>no</i>"}, {false}},
        {"x</b>", {"x</b>"}, {false}},
        {"<color=#zzzzzz>x", {"<color=#zzzzzz>x"}, {false}},
        {"<size=>x", {"<size=>x"}, {false}},
        {"open <b", {"open <b"}, {false}},
    };
    for (const RunCase& c : cases) {
        std::vector<RichTextRun> runs;
        RichText::Parse(c.markup, Color{}, 10.0f, 1.0f, runs);
        // Must stop here on a mismatch, since the loop uses the run index on the expected lists.
        ASSERT_EQ(runs.size(), c.texts.size()) << c.markup;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]) << c.markup;
            EXPECT_EQ(runs[i].bold, c.bold[i]) << c.markup;
        }
    }
}

// Where the next '>' lies is found once for a run of '<': a tag is still recognised after any
// number of unclosed '<', and a '>' closes only the '<' nearest before it.
TEST(RichText, TagsAfterManyUnclosedAnglesStillApply) {
    const std::string many(5000, '<');
    // In the second case the last of the 5000 angles joins b> to form a tag, leaving 4999 as text.
    // In the fourth, </b has no '>' of its own and stays text, so y is still bold.
    const struct {
        std::string markup;
        std::vector<std::string> texts;
        std::vector<bool> bold;
    } cases[] = {
        {many + "<b>x</b>y", {many, "x", "y"}, {false, true, false}},
        {many + "b>x", {many.substr(1), "x"}, {false, true}},
        {"a<b>>c" + many, {"a", ">c" + many}, {false, true}},
        {"<b>x</b<b>y", {"x</b", "y"}, {true, true}},
        {many, {many}, {false}},
    };
    for (const auto& c : cases) {
        std::vector<RichTextRun> runs;
        RichText::Parse(c.markup, Color{}, 10.0f, 1.0f, runs);
        ASSERT_EQ(runs.size(), c.texts.size()) << c.markup.substr(many.size() / 2);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]) << i;
            EXPECT_EQ(runs[i].bold, c.bold[i]) << i;
        }
    }
}

TEST(RichText, ColoursAndSizesNestAndRestore) {
    std::vector<RichTextRun> runs;
    const Color base{0.1f, 0.2f, 0.3f, 1.0f};
    // The base size 20 is used as given, while a size from a tag is multiplied by the scale of
    // 0.5.
    RichText::Parse("a<color=#FF000080>b<size=40>c</size>d</color>e", base, 20.0f, 0.5f, runs);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FLOAT_EQ(runs[0].color.b, 0.3f);
    EXPECT_FLOAT_EQ(runs[1].color.r, 1.0f);
    // The last two of eight hex digits are the alpha: 0x80 is 128.
    EXPECT_NEAR(runs[1].color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(runs[1].size, 20.0f);
    EXPECT_FLOAT_EQ(runs[2].size, 20.0f);  // 40 reference pixels at half scale
    EXPECT_FLOAT_EQ(runs[2].color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[3].color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[4].color.r, 0.1f);
    EXPECT_FLOAT_EQ(runs[4].size, 20.0f);
}

TEST(RichText, ParsesHexAndNamedColours) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#00FF00", c));
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    // Six digits carry no alpha, so the colour comes out opaque.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_TRUE(RichText::ParseColor("red", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
    EXPECT_FALSE(RichText::ParseColor("crimson", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);  // untouched by the failed parses
}

TEST(RichText, StripAndUtf16Length) {
    EXPECT_EQ(RichText::Strip("<color=red>勇者</color>は<b>倒れた</b>"), "勇者は倒れた");
    struct LengthCase {
        const char* text;
        int units;
    };
    // Tags count as ordinary characters here: 3 + 1 + 4 = 8. The last text is one character of
    // four UTF-8 bytes, which takes a surrogate pair in UTF-16.
    const LengthCase cases[] = {
        {"", 0}, {"abc", 3}, {"勇者", 2}, {"<b>勇</b>", 8}, {"é", 1}, {"\xF0\x9F\x98\x80", 2},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(RichText::Utf16Length(c.text), c.units) << c.text;
}

}  // namespace
}  // namespace rr
