/*
 * Keeps a value within its limits and mirrors it in the fill rectangle's right anchor.
 */
#include "platform/Slider.hpp"

#include <algorithm>

#include "platform/RectTransform.hpp"

namespace rr {

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
    // The fraction depends on max_ even if the value stays: with min 0, 5 drops from 0.5 to 0.25
    // when max goes from 10 to 20.
    UpdateFill();
}

void Slider::SetValue(float v) {
    v = std::max(min_, std::min(v, max_));
    if (v == value_)
        return;
    value_ = v;
    UpdateFill();
    onValueChanged.Invoke(value_);
}

void Slider::UpdateFill() {
    if (!fillRect)
        return;
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {normalizedValue(), 1.0f};
}

}  // namespace rr
