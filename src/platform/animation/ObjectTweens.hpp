#pragma once

// Tweens of scene objects, run by the target's scene and tied to the target's life: a tween of
// an object that is destroyed stops quietly (no more changes, no completion). Each returns the
// Tween, so callers can set ease, delay and completion, or co_await it in a routine.
//
//   co_await TweenPosition(hero.transform(), target, 0.5f);
//   TweenAlpha(panelGroup, 0.0f, 0.5f).SetEase(Ease::Linear);

#include <string>

#include "platform/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class Camera;
class Image;
class Slider;
class SpriteRenderer;
class Text;
class Transform;
class WidgetGroup;

Tween TweenPosition(Transform& target, Vec3 end, float duration);
Tween TweenLocalPosition(Transform& target, Vec3 end, float duration);
Tween TweenColor(SpriteRenderer& target, Color end, float duration);
Tween TweenColor(Image& target, Color end, float duration);
Tween TweenColor(Text& target, Color end, float duration);
Tween TweenAlpha(WidgetGroup& target, float end, float duration);
Tween TweenValue(Slider& target, float end, float duration);
Tween TweenOrthographicSize(Camera& target, float end, float duration);
// Types `fullText` into the label over `duration` seconds, linearly, keeping its markup intact.
Tween TypeText(Text& target, std::string fullText, float duration);
// The same at a pace: `secondsPerUnit` for each UTF-16 code unit of `fullText`, markup counted
// (the stories' timings are given so).
Tween TypeTextAtPace(Text& target, std::string fullText, float secondsPerUnit);
// Moves the world position to `end` in `numJumps` hops of `jumpPower` world units.
Tween JumpPosition(Transform& target, Vec3 end, float jumpPower, int numJumps, float duration);
// Shakes the local position around where it is and comes back to it.
Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

}  // namespace rr
