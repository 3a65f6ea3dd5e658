#pragma once

// Typed text: a message revealed character by character without breaking its rich-text markup
// (platform/text/RichText.hpp). Every intermediate string is the markup up to the last revealed
// character followed by closing tags for whatever is still open there, so each one is valid
// markup styled as the full message is. Progress is counted in UTF-16 code units of the visible
// text: a kana takes one unit, an emoji two (it appears whole, once both are reached). In a
// language that breaks lines at spaces, the rest of the word being typed follows unseen.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/Tween.hpp"

namespace rr {

class TweenRunner;

class TypedText {
public:
    explicit TypedText(std::string markup);

    const std::string& Markup() const { return markup_; }
    // UTF-16 units of the visible text (markup excluded).
    int Units() const { return units_; }
    // Writes into `out` the markup showing the characters that fit in the first `units`
    // visible units: empty at 0 or below, the whole markup unchanged at Units() or above.
    // Reuses `out`'s storage (see Capacity()).
    void Prefix(int units, std::string& out) const;
    // Bytes that any Prefix may need: reserve this much once and Prefix never allocates.
    // (The unseen rest of a word, in a language that breaks at spaces, adds its two tags.)
    std::size_t Capacity() const { return markup_.size() + longestClosers_ + 25; }

private:
    struct Stop {
        std::size_t byteEnd;  // just after the character
        int unitsEnd;         // visible units up to and including it
        std::size_t run;      // index into closers_
    };

    std::string markup_;
    std::vector<Stop> stops_;
    std::vector<std::string> closers_;  // per styled run: closing tags of what is open in it
    std::size_t longestClosers_ = 0;
    int units_ = 0;
};

// Types `fullText` into `setter` over `duration` seconds with a linear ease: the setter hears
// "" when the tween starts, then each longer prefix as it is reached (not every frame), and
// the whole text when it completes. Killing it without completing leaves the last prefix.
Tween TypeText(TweenRunner& runner, std::function<void(const std::string&)> setter,
               std::string fullText, float duration);

}  // namespace rr
