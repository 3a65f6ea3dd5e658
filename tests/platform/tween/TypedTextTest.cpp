#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Translation.hpp"
#include "platform/text/RichText.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/TypedText.hpp"

namespace rr {
namespace {

// Every prefix must parse to a leading part of the full text with the same styles, which is
// what "valid markup" means to a label.
void ExpectStyledPrefix(const std::string& full, const std::string& prefix) {
    std::vector<RichTextRun> whole;
    std::vector<RichTextRun> part;
    RichText::Parse(full, Color{}, 10.0f, 1.0f, whole);
    RichText::Parse(prefix, Color{}, 10.0f, 1.0f, part);
    ASSERT_LE(part.size(), whole.size()) << prefix;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const bool last = i + 1 == part.size();
        if (last) {
            EXPECT_EQ(whole[i].text.substr(0, part[i].text.size()), part[i].text) << prefix;
        } else {
            EXPECT_EQ(whole[i].text, part[i].text) << prefix;
        }
        EXPECT_EQ(whole[i].bold, part[i].bold) << prefix;
        EXPECT_EQ(whole[i].size, part[i].size) << prefix;
        EXPECT_EQ(whole[i].color.r, part[i].color.r) << prefix;
        EXPECT_EQ(whole[i].color.g, part[i].color.g) << prefix;
    }
}

TEST(TypedText, PrefixesCloseWhatIsOpenAndCountUtf16Units) {
    struct Case {
        const char* markup;
        int units;
        std::vector<std::string> prefixes;  // for 0, 1, 2, ... units
    };
    const Case cases[] = {
        {"abc", 3, {"", "a", "ab", "abc"}},
        {"<b>ab</b>c", 3, {"", "<b>a</b>", "<b>ab</b>", "<b>ab</b>c"}},
        {"<color=red>勇<b>者</b></color>は",
         3,
         {"", "<color=red>勇</color>", "<color=red>勇<b>者</b></color>",
          "<color=red>勇<b>者</b></color>は"}},
        // An emoji takes two units and appears whole on the second.
        {"あ😀い", 4, {"", "あ", "あ", "あ😀", "あ😀い"}},
        // Malformed tags are text and are typed like text.
        {"1<2 <i>", 7, {"", "1", "1<", "1<2", "1<2 ", "1<2 <", "1<2 <i", "1<2 <i>"}},
        // Tags closed out of nesting order, as the label parser allows.
        {"<b>x<size=30>y</b>z</size>",
         3,
         {"", "<b>x</b>", "<b>x<size=30>y</size></b>", "<b>x<size=30>y</b>z</size>"}},
        {"<b></b>", 0, {"<b></b>"}},
        {"", 0, {""}},
    };
    for (const Case& c : cases) {
        const TypedText text(c.markup);
        EXPECT_EQ(text.Units(), c.units) << c.markup;
        std::string out;
        for (std::size_t n = 0; n < c.prefixes.size(); ++n) {
            text.Prefix(static_cast<int>(n), out);
            EXPECT_EQ(out, c.prefixes[n]) << c.markup << " at " << n;
            ExpectStyledPrefix(c.markup, out);
        }
        text.Prefix(-1, out);
        EXPECT_EQ(out, "") << c.markup;
        text.Prefix(c.units + 5, out);
        EXPECT_EQ(out, c.markup);
    }
}

TEST(TypedText, DeeplyNestedColoursCloseAsTheLabelCountsThem) {
    std::string markup;
    for (int i = 0; i < 9; ++i)
        markup += "<color=red>";
    markup += "ab";
    for (int i = 0; i < 9; ++i)
        markup += "</color>";
    markup += "c";
    // The label keeps seven colours open; the two closers too many show as text.
    const std::string visible = RichText::Strip(markup);
    ASSERT_EQ(visible, "ab</color></color>c");
    const TypedText text(markup);
    ASSERT_EQ(text.Units(), static_cast<int>(visible.size()));
    std::string out;
    for (int n = 0; n <= text.Units(); ++n) {
        text.Prefix(n, out);
        ExpectStyledPrefix(markup, out);
        EXPECT_EQ(RichText::Strip(out), visible.substr(0, n));
    }
}

// In English a word is laid out whole from its first letter, its rest unseen, so it never
// jumps to the next line as it is typed; Japanese shows just what is typed.
TEST(TypedText, AnEnglishWordBeingTypedTakesItsWholeRoom) {
    const TypedText text("<b>Hello</b> brave world");
    std::string out;
    {
        TranslationTable table;
        ScopedLanguage english("en", std::move(table));
        const std::pair<int, const char*> cases[] = {
            {2, "<b>He<color=#00000000>llo</color></b>"},
            {5, "<b>Hello</b>"},
            {6, "<b>Hello</b> "},
            {8, "<b>Hello</b> br<color=#00000000>ave</color>"},
            {17, "<b>Hello</b> brave world"},
        };
        for (const auto& [units, shown] : cases) {
            text.Prefix(units, out);
            EXPECT_EQ(out, shown) << units;
        }
    }
    text.Prefix(2, out);
    EXPECT_EQ(out, "<b>He</b>");
}

TEST(TypedText, TypeTextRevealsLinearlyOverItsDuration) {
    TweenRunner runner;
    std::vector<std::string> shown;
    const std::string message = "<color=#FF0000>勇者</color>は倒れた";  // 6 units visible
    const float duration = static_cast<float>(RichText::Utf16Length(message)) * 0.1f;
    bool completed = false;
    TypeText(
        runner, [&](const std::string& s) { shown.push_back(s); }, message, duration)
        .OnComplete([&] { completed = true; });
    const int frames = static_cast<int>(duration * 60.0f + 0.5f);
    std::vector<int> changedAt;
    for (int f = 1; f <= frames; ++f) {
        const std::size_t before = shown.size();
        runner.Update(1.0f / 60.0f);
        if (shown.size() != before)
            changedAt.push_back(f);
    }
    EXPECT_TRUE(completed);
    const std::vector<std::string> expected = {
        "",
        "<color=#FF0000>勇</color>",
        "<color=#FF0000>勇者</color>",
        "<color=#FF0000>勇者</color>は",
        "<color=#FF0000>勇者</color>は倒",
        "<color=#FF0000>勇者</color>は倒れ",
        message,
    };
    EXPECT_EQ(shown, expected);
    // One character per sixth of the duration, linear.
    ASSERT_EQ(changedAt.size(), 7u);
    for (std::size_t i = 1; i < changedAt.size(); ++i) {
        EXPECT_EQ(changedAt[i], static_cast<int>(i) * frames / 6) << i;
    }

    // Killed without completing: the text stays as far as it got.
    std::string label;
    Tween typing = TypeText(
        runner, [&](const std::string& s) { label = s; }, "abcd", 0.4f);
    for (int f = 0; f < 12; ++f)
        runner.Update(1.0f / 60.0f);
    typing.Kill();
    runner.Update(1.0f);
    EXPECT_EQ(label, "ab");
}

}  // namespace
}  // namespace rr
