#pragma once

// Motion under the player's reduce-motion setting: no camera punch or shake and no full-screen
// flash (their owners ask ReduceMotion()), and slides that are over sooner. The time stays: a
// reduced slide ends its tween when the full one would, so a routine awaiting it, and every
// timing of the fight and the stories, is as before; only the movement is shorter.

#include "platform/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class Transform;

// The player's setting as the game plays now.
bool ReduceMotion();

// TweenPosition of `duration` (OutQuad); reduced, the move takes the first ReducedSlideShare
// of it and the object rests at `end` for the rest.
Tween SlidePosition(Transform& target, Vec3 end, float duration);
inline constexpr float ReducedSlideShare = 0.25f;

}  // namespace rr
