#include "battle/HpColoredIndicator.hpp"

#include <memory>

#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace rr {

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
    // The slider's event has no way to remove one listener, so the listener checks that this
    // component's object still exists before touching it.
    std::weak_ptr<const void> life = Lifetime();
    auto last = std::make_shared<ColorType>(ConvertToColorType(slider->value(), maxValue));
    slider->onValueChanged.AddListener([this, life, last, maxValue](float value) {
        if (life.expired())
            return;
        const ColorType type = ConvertToColorType(value, maxValue);
        if (type == *last)
            return;
        *last = type;
        targetImage->color = ColorOf(type);
    });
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
