#include "panels/ParameterView.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "panels/AnimatingIndicator.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void ParameterView::Read(SceneFields& fields) {
    text = &fields.Ref<Text>("text");
    additionalText = &fields.Ref<Text>("additionalText");
    indicator = &fields.Ref<AnimatingIndicator>("indicator");
    additionalColor = fields.ColorOr("additionalColor", additionalColor);
}

void ParameterView::Set(std::int32_t value, std::int32_t maxValue,
                        std::int32_t maxParametersValue) {
    Transform& bar = indicator->transform();
    if (bar.childCount() == 0 || bar.GetChild(0).rectTransform() == nullptr)
        throw std::logic_error("ParameterView on \"" + gameObject().name() +
                               "\": the indicator has no frame widget as its first child");
    RectTransform& frame = *bar.GetChild(0).rectTransform();
    const float share = maxParametersValue > 0
                            ? static_cast<float>(maxValue) / static_cast<float>(maxParametersValue)
                            : 0.0f;
    frame.anchorMax = Vec2{std::clamp(share, 0.0f, 1.0f), 0.5f};
    indicator->Initialize(static_cast<float>(maxValue));
    indicator->SetValue(static_cast<float>(value));
    text->text = std::to_string(value);
}

}  // namespace rr
