#pragma once

// What the goddess's stories (the game over and the ending's farewell) share: the colours
// they tween to, and how long she holds a message (MessageSpeech speaks it).

#include "battle/MessageSpeech.hpp"
#include "platform/Math.hpp"

namespace rr {

// The colours the stories tween their figures and covers to.
namespace story_color {
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color HalfBlack{0.0f, 0.0f, 0.0f, 0.5f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
// A figure's shadow drawn over the darkened world: the figure, pale.
inline constexpr Color Pale{1.0f, 1.0f, 1.0f, 0.5f};
inline constexpr Color WhiteClear{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace story_color

// The goddess holds each finished message longer than the battle does.
inline constexpr float kGoddessHoldSeconds = 1.4f;

}  // namespace rr
