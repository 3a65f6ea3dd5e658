#include "battle/RevivalSequence.hpp"

#include "platform/ObjectTweens.hpp"
#include "platform/SpriteRenderer.hpp"

namespace rr {

Routine RevivalSequence::Darken(SpriteRenderer& shadow, SpriteRenderer& cover) {
    shadow.color.a = 0.0f;
    co_await Wait(1.0f);
    co_await TweenColor(cover, Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    TweenColor(shadow, Color{1.0f, 1.0f, 1.0f, 0.5f}, 1.0f);
    co_await Wait(1.0f);
}

}  // namespace rr
