#pragma once

// One parameter row of the hero card: the value, a bar of the value against its limit whose
// length follows the limit relative to the largest limit, and the gain label.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class AnimatingIndicator;
class SceneFields;
class Text;

class ParameterView : public Component {
public:
    // "text", "additionalText" (Texts), "indicator" (an AnimatingIndicator whose first child is
    // the bar's frame, anchored from the left), "additionalColor" and "additionalRise" (how far
    // below its authored place, in the parent's units, the gain label starts its rise) and
    // "additionalFormat".
    void Read(SceneFields& fields);

    Text* text = nullptr;
    Text* additionalText = nullptr;
    AnimatingIndicator* indicator = nullptr;
    Color additionalColor{1.0f, 1.0f, 1.0f, 1.0f};
    float additionalRise = 0.1f;
    // The gain label's text; {0} stands for the gain.
    std::string additionalFormat = "+{0}";

    // The bar's frame reaches maxValue / maxParametersValue of the row (none at all when the
    // largest limit is 0 or below, rather than dividing by it); the bar shows value against
    // maxValue; the label shows value.
    void Set(std::int32_t value, std::int32_t maxValue, std::int32_t maxParametersValue);
    // Counts the label from `before` to `after` over `duration` and moves the bar along; returns
    // the bar's tween. A count still running from an earlier call is finished first.
    Tween Animate(std::int32_t before, std::int32_t after, float duration);
    // The gain label "+value" (empty for a gain of zero or less) fades in while it rises into
    // its authored place; returns the rise.
    Tween AnimateAdditionalText(std::int32_t value, float duration);

private:
    Tween count_;
    // Where the gain label rests, taken before its first rise.
    std::optional<Vec3> additionalRest_;
};

}  // namespace rr
