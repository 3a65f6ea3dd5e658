/*
 * Splits markup with bold, colour and size tags into runs of text that each have one style. Parse
 * scans for '<', lets ReadTag decide whether a known tag starts there, and closes the current run
 * before a tag changes the style. Anything not recognised, including a closing tag with nothing
 * open, stays in the text as written. Strip reuses Parse, so both agree on what counts as a tag.
 */
#include "platform/text/RichText.hpp"

#include <charconv>

#include "platform/text/TextParsing.hpp"

namespace rr {
namespace {

enum class TagKind { None, Color, Bold, Size, CloseColor, CloseBold, CloseSize };

// The length is set only for a recognised tag; `color` and `size` matter only for the kinds that
// open such a style.
struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;  // whole tag including '<' and '>'
    Color color;
    float size = 0.0f;
};

// Reads the tag that starts at text[0] == '<' and would end at text[close] == '>' (npos: no
// '>' follows); kind None when it is not a known tag.
Tag ReadTag(std::string_view text, std::size_t close, float sizeScale) {
    Tag tag;
    if (close == std::string_view::npos)
        return tag;
    // For "<b>", `close` is 2, so the body is the single character "b" and the whole tag is 3
    // long.
    const std::string_view body = text.substr(1, close - 1);
    const std::size_t length = close + 1;
    auto simple = [&](TagKind kind) {
        tag.kind = kind;
        tag.length = length;
        return tag;
    };
    if (body == "b")
        return simple(TagKind::Bold);
    if (body == "/b")
        return simple(TagKind::CloseBold);
    if (body == "/color")
        return simple(TagKind::CloseColor);
    if (body == "/size")
        return simple(TagKind::CloseSize);
    constexpr std::string_view colorPrefix = "color=";
    constexpr std::string_view sizePrefix = "size=";
    if (body.substr(0, colorPrefix.size()) == colorPrefix) {
        std::string_view value = body.substr(colorPrefix.size());
        // Quotes are dropped only as a pair, so a value with a single quote at one end keeps it
        // and fails as a colour.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (RichText::ParseColor(value, tag.color))
            return simple(TagKind::Color);
        return Tag{};
    }
    if (body.substr(0, sizePrefix.size()) == sizePrefix) {
        const std::string_view value = body.substr(sizePrefix.size());
        int number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be a positive integer: "12px", "0", "-3", a quoted number and one
        // too large for int all leave the tag as text. With a scale of 1.5, "20" gives 30.
        if (error != std::errc{} || end != value.data() + value.size() || number <= 0) {
            return Tag{};
        }
        tag.size = static_cast<float>(number) * sizeScale;
        return simple(TagKind::Size);
    }
    return tag;
}

}  // namespace

// Accepts '#' with six or eight hexadecimal digits, or one of the listed names in exact lower
// case. `out` is written only on success.
bool RichText::ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        // Alpha starts at 1, which six-digit colours keep. Each pair of digits fills one channel:
        // "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
    };
    for (const Named& named : names) {
        if (named.name == text) {
            out = named.color;
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view markup, const Color& baseColor, float baseSize,
                     float sizeScale, std::vector<RichTextRun>& runs) {
    runs.clear();
    // Small fixed stacks: markup nests a handful of levels at most; deeper tags are still
    // honoured for their opening but fall back to the base style when the stack is full.
    constexpr int depth = kMaxOpenStyles + 1;
    // Slot 0 holds the base style and is never popped, because a closing tag at top 0 is not
    // applied. Colour, size and bold are tracked apart, so tags of different kinds may overlap
    // without being properly nested.
    Color colors[depth];
    float sizes[depth];
    int colorTop = 0;
    int sizeTop = 0;
    int boldDepth = 0;
    colors[0] = baseColor;
    sizes[0] = baseSize;

    std::size_t runStart = 0;
    // Uses the style currently in force, so it must run before a tag changes that style. Empty
    // stretches add no run, as between two adjacent tags. It leaves runStart alone; the end of the
    // loop moves it past the tag.
    auto flush = [&](std::size_t end) {
        if (end > runStart) {
            runs.push_back(RichTextRun{markup.substr(runStart, end - runStart), colors[colorTop],
                                       boldDepth > 0, sizes[sizeTop]});
        }
    };
    std::size_t i = 0;
    // The first '>' at or after i, found once for every '<' before it: searching afresh from
    // each '<' made text full of '<' without '>' quadratic.
    std::size_t close = markup.find('>');
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        // The search repeats only once i has passed the last '>' found. npos is larger than any i,
        // so after a failed search no other is made.
        if (close < i)
            close = markup.find('>', i);
        const Tag tag = ReadTag(markup.substr(i),
                                close == std::string_view::npos ? close : close - i, sizeScale);
        // Tells whether the tag is consumed or remains as text. "a<b>c</b>" yields a plain "a" and
        // a bold "c", while "a</b>" stays whole because no bold is open.
        bool applied = true;
        switch (tag.kind) {
            case TagKind::None:
                applied = false;
                break;
            case TagKind::Bold:
                flush(i);
                ++boldDepth;
                break;
            case TagKind::CloseBold:
                if (boldDepth == 0)
                    applied = false;
                else {
                    flush(i);
                    --boldDepth;
                }
                break;
            case TagKind::Color:
                flush(i);
                if (colorTop + 1 < depth)
                    colors[++colorTop] = tag.color;
                break;
            case TagKind::CloseColor:
                if (colorTop == 0)
                    applied = false;
                else {
                    flush(i);
                    --colorTop;
                }
                break;
            case TagKind::Size:
                flush(i);
                if (sizeTop + 1 < depth)
                    sizes[++sizeTop] = tag.size;
                break;
            case TagKind::CloseSize:
                if (sizeTop == 0)
                    applied = false;
                else {
                    flush(i);
                    --sizeTop;
                }
                break;
        }
        if (applied) {
            i += tag.length;
            runStart = i;
        } else {
            // Advancing by one character lets a tag start right after a stray '<': in "<<b>" the
            // first '<' remains text and the second opens bold.
            ++i;
        }
    }
    // Emits the text after the last applied tag; styles still open simply end here.
    flush(markup.size());
}

std::string RichText::Strip(std::string_view markup) {
    std::vector<RichTextRun> runs;
    // The style arguments are placeholders, since only the text of the runs is used.
    Parse(markup, Color{}, 1.0f, 1.0f, runs);
    std::string text;
    for (const RichTextRun& run : runs)
        text.append(run.text);
    return text;
}

int RichText::Utf16Length(std::string_view utf8) {
    int units = 0;
    // Steps from one lead byte to the next without looking at the bytes between. A one-byte
    // letter, a two-byte letter and a four-byte emoji take 7 bytes and count as 4 units.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t bytes = Utf8CharBytes(static_cast<unsigned char>(utf8[i]));
        units += bytes == 4 ? 2 : 1;  // code points above U+FFFF take a surrogate pair
        i += bytes;
    }
    return units;
}

}  // namespace rr
