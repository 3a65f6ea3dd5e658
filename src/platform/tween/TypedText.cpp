#include "platform/tween/TypedText.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/services/Translation.hpp"
#include "platform/text/RichText.hpp"
#include "platform/tween/TweenDriver.hpp"
#include "platform/tween/TweenRunner.hpp"

namespace rr {
namespace {

// Follows the tags the label parser applied between two runs of text, keeping the open ones
// in the order they were opened. Colours and sizes opened past the parser's limit are not
// pushed there, so they are not counted here either, and the closers match.
class OpenTags {
public:
    void Apply(std::string_view tags) {
        std::size_t i = 0;
        while (i < tags.size()) {
            const std::size_t close = tags.find('>', i);
            if (close == std::string_view::npos)
                break;
            // The index stands on a '<' at each turn, as the input holds nothing but tags: in
            // "<b></b>" the first body is "b" and the next turn starts at 3.
            const std::string_view body = tags.substr(i + 1, close - i - 1);
            i = close + 1;
            if (body == "b") {
                open_.push_back('b');
            } else if (body == "/b") {
                Pop('b');
            } else if (body == "/color") {
                Pop('c');
            } else if (body == "/size") {
                Pop('s');
            } else if (body.substr(0, 6) == "color=") {
                if (Count('c') < RichText::kMaxOpenStyles)
                    open_.push_back('c');
            } else if (body.substr(0, 5) == "size=") {
                if (Count('s') < RichText::kMaxOpenStyles)
                    open_.push_back('s');
            }
        }
    }

    std::string Closers() const {
        std::string out;
        // Innermost first, so the tags nest: "bc" gives "</color></b>".
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            out += *it == 'b' ? "</b>" : (*it == 'c' ? "</color>" : "</size>");
        }
        return out;
    }

private:
    int Count(char kind) const {
        int n = 0;
        for (char c : open_)
            n += c == kind ? 1 : 0;
        return n;
    }
    void Pop(char kind) {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (*it == kind) {
                // A reverse iterator's base lies one past its element, hence the step on. Only the
                // innermost match goes: popping 'b' from "bcb" leaves "bc".
                open_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::string open_;
};

}  // namespace

TypedText::TypedText(std::string markup) : markup_(std::move(markup)) {
    std::vector<RichTextRun> runs;
    // Only the text of the runs is read below, so the colour and sizes passed here do not matter.
    RichText::Parse(markup_, Color{}, 1.0f, 1.0f, runs);
    OpenTags open;
    std::size_t consumed = 0;
    for (const RichTextRun& run : runs) {
        // Run texts are views into markup_, so the pointer difference is a byte offset. Parsing a
        // copy would break this.
        const auto begin = static_cast<std::size_t>(run.text.data() - markup_.data());
        const std::size_t end = begin + run.text.size();
        // What lies between two runs is exactly the tags the parser applied there.
        open.Apply(std::string_view(markup_).substr(consumed, begin - consumed));
        closers_.push_back(open.Closers());
        longestClosers_ = std::max(longestClosers_, closers_.back().size());
        for (std::size_t i = begin; i < end;) {
            // Read as RichText::Utf16Length reads it, so both count a message alike.
            const std::size_t bytes =
                RichText::Utf8CharBytes(static_cast<unsigned char>(markup_[i]));
            // Four UTF-8 bytes make a surrogate pair: "a", an emoji and "b" end at units 1, 3 and
            // 4.
            units_ += bytes == 4 ? 2 : 1;
            i = std::min(end, i + bytes);
            stops_.push_back(Stop{i, units_, closers_.size() - 1});
        }
        consumed = end;
    }
}

void TypedText::Prefix(int units, std::string& out) const {
    if (units >= units_) {
        out.assign(markup_);
        return;
    }
    // The last character whose units all fit.
    std::size_t lo = 0;
    std::size_t hi = stops_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (stops_[mid].unitsEnd <= units) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo == 0) {
        out.clear();
        return;
    }
    const Stop& stop = stops_[lo - 1];
    out.assign(markup_, 0, stop.byteEnd);
    // A language that breaks lines at spaces lays the word being typed out whole, its rest
    // unseen, so a word does not start on one line and jump to the next as it grows. Japanese
    // breaks between characters and is shown exactly as typed.
    if (Translation::Language() != Translation::Japanese) {
        const auto latin = [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                   c == '\'' || c == '-' || (static_cast<unsigned char>(c) & 0x80) != 0;
        };
        std::size_t end = stop.byteEnd;
        while (end < markup_.size() && latin(markup_[end]) && latin(markup_[stop.byteEnd - 1]))
            ++end;
        if (end > stop.byteEnd) {
            out.append("<color=#00000000>");
            out.append(markup_, stop.byteEnd, end - stop.byteEnd);
            out.append("</color>");
        }
    }
    out.append(closers_[stop.run]);
}

namespace {

class TypedTextDriver final : public TweenDriver {
public:
    TypedTextDriver(std::function<void(const std::string&)> setter, std::string text)
        : setter_(std::move(setter)), text_(std::move(text)) {}
    void Begin() override {
        // Room for the longest prefix is taken here, so the Apply calls do not allocate for it.
        shown_.reserve(text_.Capacity());
        shown_.clear();
        units_ = 0;
        if (setter_)
            setter_(shown_);
    }
    void Apply(float, float eased) override {
        // The slack keeps a character whose time has come exactly from waiting a frame.
        const double reached = std::floor(static_cast<double>(eased) * text_.Units() + 1e-4);
        // Clamped before the cast, since an ease may leave 0..1. With 10 units, 0.7f gives just
        // under 7, which the slack lifts to 7.
        const int units =
            reached < 0.0 ? 0 : static_cast<int>(std::min<double>(reached, text_.Units()));
        if (units == units_)
            return;
        // Kept as the count last shown; comparing for difference, not growth, lets an ease that
        // turns back shorten the text.
        units_ = units;
        text_.Prefix(units, shown_);
        if (setter_)
            setter_(shown_);
    }
    void Finish() override {
        if (setter_)
            setter_(text_.Markup());
    }

private:
    std::function<void(const std::string&)> setter_;
    TypedText text_;
    std::string shown_;
    int units_ = 0;
};

}  // namespace

Tween TypeText(TweenRunner& runner, std::function<void(const std::string&)> setter,
               std::string fullText, float duration) {
    Tween tween = runner.Start(
        std::make_unique<TypedTextDriver>(std::move(setter), std::move(fullText)), duration);
    // Soon enough after Start, because the driver first runs in a later Update. The default
    // OutQuad would slow the typing towards the end.
    tween.SetEase(Ease::Linear);
    return tween;
}

}  // namespace rr
