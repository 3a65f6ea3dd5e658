/*
 * Returns the text as RichText::Strip leaves it, without changing the stored string.
 */
#include "platform/Text.hpp"

#include "platform/RichText.hpp"

namespace rr {

std::string Text::PlainText() const {
    return RichText::Strip(text);
}

}  // namespace rr
