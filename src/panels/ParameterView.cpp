#include "panels/ParameterView.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "panels/AnimatingIndicator.hpp"
#include "panels/TextFormat.hpp"
#include "panels/TextTweenEx.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void ParameterView::Read(SceneFields& fields) {
    text = &fields.Ref<Text>("text");
    additionalText = &fields.Ref<Text>("additionalText");
    indicator = &fields.Ref<AnimatingIndicator>("indicator");
    additionalColor = fields.ColorOr("additionalColor", additionalColor);
    additionalRise = fields.FloatOr("additionalRise", additionalRise);
    additionalFormat = fields.StringOr("additionalFormat", additionalFormat);
}

void ParameterView::Set(std::int32_t value, std::int32_t maxValue,
                        std::int32_t maxParametersValue) {
    Transform& bar = indicator->transform();
    if (bar.childCount() == 0 || bar.GetChild(0).rectTransform() == nullptr)
        throw std::logic_error("ParameterView on \"" + gameObject().name() +
                               "\": the indicator has no frame widget as its first child");
    RectTransform& frame = *bar.GetChild(0).rectTransform();
    // A limit of 50 against a largest limit of 200 gives 0.25, so the frame ends a quarter of the
    // way along the row. The clamp below keeps it inside the row for other inputs.
    const float share = maxParametersValue > 0
                            ? static_cast<float>(maxValue) / static_cast<float>(maxParametersValue)
                            : 0.0f;
    frame.anchorMax = Vec2{std::clamp(share, 0.0f, 1.0f), 0.5f};
    // The range has to be set before the value, which is clamped to it. The label is not clamped:
    // 60 against a limit of 50 fills the bar and reads 60.
    indicator->Initialize(static_cast<float>(maxValue));
    indicator->SetValue(static_cast<float>(value));
    text->text = std::to_string(value);
}

Tween ParameterView::Animate(std::int32_t before, std::int32_t after, float duration) {
    if (count_.IsActive())
        count_.Kill(true);
    count_ = TextTweenEx::DOTextInt(
        *text, before, after, [](int v) { return std::to_string(v); }, duration);
    // `duration` times only the front slider; a back slider keeps its own 0.3 after a delay of
    // 0.2.
    return indicator->AnimateValue(static_cast<float>(after), duration, 0.3f, 0.2f);
}

Tween ParameterView::AnimateAdditionalText(std::int32_t value, float duration) {
    Transform& label = additionalText->transform();
    // Taken only once. A call made during a rise would otherwise record the lowered position as
    // the resting place, and the label would sink a little with each such call.
    if (!additionalRest_)
        additionalRest_ = label.localPosition();
    const Vec3 rest = *additionalRest_;
    Color clear = additionalColor;
    clear.a = 0.0f;
    additionalText->color = clear;
    label.SetLocalPosition(Vec3{rest.x, rest.y - additionalRise, rest.z});
    // The fade is not returned, but it has the same duration as the rise, so waiting for the rise
    // covers it.
    TweenColor(*additionalText, additionalColor, duration);
    additionalText->text =
        value > 0 ? TextFormat::Apply(additionalFormat, {std::to_string(value)}) : std::string();
    return TweenLocalPosition(label, rest, duration);
}

}  // namespace rr
