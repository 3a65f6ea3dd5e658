/*
 * Runs the fade as a coroutine that suspends between its steps, and starts the typing as a tween.
 */
#include "battle/RevivalSequence.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/ObjectTweens.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

Routine RevivalSequence::Darken(SpriteRenderer& shadow, SpriteRenderer& cover) {
    shadow.color.a = 0.0f;
    co_await Wait(1.0f);
    co_await TweenColor(cover, Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    // Not awaited: it runs alongside the one-second wait below, which lasts as long.
    TweenColor(shadow, Color{1.0f, 1.0f, 1.0f, 0.5f}, 1.0f);
    co_await Wait(1.0f);
}

Tween RevivalSequence::TypeMessage(Text& text, const std::string& message) {
    return TypeTextAtPace(text, message, 0.1f);
}

}  // namespace rr
