// Rich text and typed text on the same markup. Typed text must reveal the message it types: the
// visible text of every prefix is a prefix of the visible text of the whole, and the last prefix
// is the markup itself.
//
// fuzz-seeds: assets/Scenes

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/RichText.hpp"
#include "platform/tween/TypedText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string markup(reinterpret_cast<const char*>(data), size);
    std::vector<rr::RichTextRun> runs;
    rr::RichText::Parse(markup, rr::Color{}, 10.0f, 2.0f, runs);
    const std::string visible = rr::RichText::Strip(markup);
    rr::RichText::Utf16Length(visible);

    const rr::TypedText typed(markup);
    std::string prefix;
    prefix.reserve(typed.Capacity());
    // Every unit for short texts, an even spread of them for long ones.
    const int units = typed.Units();
    const int step = units > 256 ? units / 256 : 1;
    for (int u = -1; u <= units + 1; u += step) {
        typed.Prefix(u, prefix);
        if (prefix.size() > typed.Capacity())
            __builtin_trap();
        const std::string shown = rr::RichText::Strip(prefix);
        if (visible.compare(0, shown.size(), shown) != 0)
            __builtin_trap();
    }
    typed.Prefix(units, prefix);
    if (prefix != markup)
        __builtin_trap();
    return 0;
}
