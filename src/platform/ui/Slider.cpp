#include "platform/ui/Slider.hpp"

#include <algorithm>

#include "platform/rx/Subject.hpp"
#include "platform/scene/RectTransform.hpp"

namespace rr {

Slider::Slider() : Component(kKind) {}
Slider::~Slider() = default;

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
    // SetValue returns early when the value stays the same, yet its share of the bar has changed:
    // 5 in 0..10 fills 0.5, in 0..20 only 0.25.
    UpdateFill();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
    UpdateFill();
}

void Slider::SetValue(float v) {
    v = std::max(min_, std::min(v, max_));
    if (v == value_)
        return;
    value_ = v;
    UpdateFill();
    onValueChanged.Invoke(value_);
    if (changes_)
        changes_->OnNext(value_);
}

Observable<float> Slider::OnValueChangedAsObservable() {
    if (!changes_)
        changes_ = std::make_unique<Subject<float>>();
    return changes_->AsObservable();
}

void Slider::UpdateFill() {
    if (!fillRect)
        return;
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {normalizedValue(), 1.0f};
}

}  // namespace rr
