/*
 * Maps a slider's value to one of three colour bands and paints the target image accordingly.
 * Initialize paints the current band and attaches a listener, which repaints only when the value
 * crosses into another band.
 */
#include "battle/HpColoredIndicator.hpp"

#include <memory>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace rr {

// With a maximum of 1, 0.5 is green, 0.49 and 0.25 are yellow, and 0.24 is red.
HpColoredIndicator::ColorType HpColoredIndicator::ConvertToColorType(float value, float maxValue) {
    if (value >= 0.5f * maxValue)
        return ColorType::Green;
    if (value >= 0.25f * maxValue)
        return ColorType::Yello;
    return ColorType::Red;
}

Color HpColoredIndicator::ColorOf(ColorType type) const {
    switch (type) {
        case ColorType::Green:
            return greenColor;
        case ColorType::Yello:
            return yellowColor;
        case ColorType::Red:
            break;
    }
    return redColor;
}

Color HpColoredIndicator::ConvertToColor(float value, float mavValue) const {
    return ColorOf(ConvertToColorType(value, mavValue));
}

void HpColoredIndicator::Initialize() {
    const float maxValue = slider->maxValue();
    // Removes the listener of an earlier call, so that repeated calls leave just one.
    following.Dispose();
    // The band last painted, kept alive by the listener that shares it. It starts at the present
    // band, so the listener stays quiet until the band changes; the first colour is therefore set
    // directly at the end.
    auto last = std::make_shared<ColorType>(ConvertToColorType(slider->value(), maxValue));
    following = slider->onValueChanged.AddListener([this, last, maxValue](float value) {
        const ColorType type = ConvertToColorType(value, maxValue);
        if (type == *last)
            return;
        *last = type;
        targetImage->color = ColorOf(type);
    });
    // Ties the listener to this component, whose address the lambda holds.
    AddTo(following, *this);
    targetImage->color = ConvertToColor(slider->value(), maxValue);
}

void HpColoredIndicator::Read(SceneFields& fields) {
    slider = &fields.Ref<Slider>("slider");
    targetImage = &fields.Ref<Image>("targetImage");
    greenColor = fields.ColorOr("greenColor", greenColor);
    yellowColor = fields.ColorOr("yellowColor", yellowColor);
    redColor = fields.ColorOr("redColor", redColor);
}

}  // namespace rr
