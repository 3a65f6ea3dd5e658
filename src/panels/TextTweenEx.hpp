#pragma once

// Tweens that count a number inside a text label. Each starts from `initialValue` (not from
// what the label shows), ends at `finalValue` over `duration` seconds with the tween default
// ease, and on every step writes `setter(value)` into the label. The integer forms count in
// whole numbers, truncating toward zero the distance covered so far, so a count up from 0 to
// 100 shows 99 until the very end. The tween stops quietly when the label's object goes; the
// caller may add an ease, a delay, a completion or wait for it.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/Tween.hpp"

namespace rr {

class Text;

class TextTweenEx {
public:
    static Tween DOTextInt(Text& text, int initialValue, int finalValue,
                           std::function<std::string(int)> setter, float duration);
    static Tween DOTextFloat(Text& text, float initialValue, float finalValue,
                             std::function<std::string(float)> setter, float duration);
    static Tween DOTextLong(Text& text, std::int64_t initialValue, std::int64_t finalValue,
                            std::function<std::string(std::int64_t)> setter, float duration);
};

}  // namespace rr
