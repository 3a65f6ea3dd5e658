#pragma once

// One parameter row of the hero card: the value, a bar of the value against its limit whose
// length follows the limit relative to the largest limit, and the gain label.

#include <cstdint>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class AnimatingIndicator;
class SceneFields;
class Text;

class ParameterView : public Component {
public:
    // "text", "additionalText" (Texts), "indicator" (an AnimatingIndicator whose first child is
    // the bar's frame, anchored from the left) and "additionalColor".
    void Read(SceneFields& fields);

    Text* text = nullptr;
    Text* additionalText = nullptr;
    AnimatingIndicator* indicator = nullptr;
    Color additionalColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The bar's frame reaches maxValue / maxParametersValue of the row (none at all when the
    // largest limit is 0 or below, rather than dividing by it); the bar shows value against
    // maxValue; the label shows value.
    void Set(std::int32_t value, std::int32_t maxValue, std::int32_t maxParametersValue);
};

}  // namespace rr
