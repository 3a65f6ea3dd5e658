/*
 * Counts a number inside a label by tweening a value and writing it, formatted, on each step. The
 * three public functions differ only in the number type and hand over to CountInText, which checks
 * the formatter and ties the tween to the label's object.
 */
#include "panels/TextTweenEx.hpp"

#include <stdexcept>
#include <utility>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

template <class T>
Tween CountInText(Text& text, T initialValue, T finalValue, std::function<std::string(T)> setter,
                  float duration) {
    GameObject& object = text.gameObject();
    // Checked here so that an empty formatter fails at the call, not with std::bad_function_call
    // on a later step.
    if (!setter) {
        throw std::invalid_argument("TextTweenEx on \"" + object.name() +
                                    "\": the formatter is empty");
    }
    // The closure owns the formatter but holds the label by reference, so the Link below is needed
    // to stop the tween when the label's object goes.
    return TweenTo<T>(
               object.scene().tweens(), [initialValue] { return initialValue; },
               [&text, setter = std::move(setter)](T value) { text.text = setter(value); },
               finalValue, duration)
        .Link(object.Lifetime());
}

}  // namespace

Tween TextTweenEx::DOTextInt(Text& text, int initialValue, int finalValue,
                             std::function<std::string(int)> setter, float duration) {
    return CountInText<int>(text, initialValue, finalValue, std::move(setter), duration);
}

Tween TextTweenEx::DOTextFloat(Text& text, float initialValue, float finalValue,
                               std::function<std::string(float)> setter, float duration) {
    return CountInText<float>(text, initialValue, finalValue, std::move(setter), duration);
}

Tween TextTweenEx::DOTextLong(Text& text, std::int64_t initialValue, std::int64_t finalValue,
                              std::function<std::string(std::int64_t)> setter, float duration) {
    return CountInText<std::int64_t>(text, initialValue, finalValue, std::move(setter), duration);
}

}  // namespace rr
