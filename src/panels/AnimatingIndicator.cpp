#include "panels/AnimatingIndicator.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace rr {

void AnimatingIndicator::Initialize(float maxValue) {
    // Fetched first, so a missing front slider throws before maxValue has changed.
    Slider& front = Front();
    this->maxValue = maxValue;
    front.SetMaxValue(maxValue);
    if (backgroundSlider != nullptr)
        backgroundSlider->SetMaxValue(maxValue);
}

void AnimatingIndicator::SetValue(float value) {
    Slider& front = Front();
    // A tween left running would write over the new value on its next step.
    StopAnimations();
    const float clamped = Clamp(value);
    front.SetValue(clamped);
    if (backgroundSlider != nullptr)
        backgroundSlider->SetValue(clamped);
}

Tween AnimatingIndicator::AnimateValue(float value, float frontDuration, float backgroundDuration,
                                       float backgroundDelay) {
    Slider& front = Front();
    StopAnimations();
    const float clamped = Clamp(value);
    front_ = TweenValue(front, clamped, frontDuration).SetEase(Ease::InQuad);
    if (backgroundSlider == nullptr)
        return front_;
    back_ = TweenValue(*backgroundSlider, clamped, backgroundDuration)
                .SetDelay(backgroundDelay)
                .SetEase(Ease::InOutQuad);
    // With the default times the front ends after 0.1 and the back after 0.2 + 0.3 = 0.5, so
    // waiting for the back covers both.
    return back_;
}

Slider& AnimatingIndicator::Front() const {
    if (frontSlider != nullptr)
        return *frontSlider;
    throw std::logic_error("AnimatingIndicator on \"" + gameObject().name() +
                           "\": frontSlider is not set");
}

float AnimatingIndicator::Clamp(float value) const {
    // max first, so a negative maxValue gives 0 rather than an inverted range.
    return std::max(0.0f, std::min(value, maxValue));
}

void AnimatingIndicator::StopAnimations() {
    front_.Kill();
    back_.Kill();
}

void AnimatingIndicator::Read(SceneFields& fields) {
    background = &fields.Ref<Image>("background");
    frontSlider = &fields.Ref<Slider>("frontSlider");
    backgroundSlider = fields.RefOr<Slider>("backgroundSlider");
    // The present value is the fallback, so an entry without "maxValue" keeps it.
    maxValue = fields.FloatOr("maxValue", maxValue);
}

}  // namespace rr
