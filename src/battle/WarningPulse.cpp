#include "battle/WarningPulse.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Image.hpp"

namespace rr {

void WarningPulse::Read(SceneFields& fields) {
    image = fields.Has("image") ? &fields.Ref<Image>("image") : gameObject().GetComponent<Image>();
    if (image == nullptr)
        fields.Fail("image", "no image on \"" + gameObject().name() + "\" to pulse");
    lowest = fields.FloatOr("lowest", lowest);
    period = fields.FloatOr("period", period);
    if (!(period > 0.0f))
        fields.Fail("period", "must be above 0 seconds");
}

void WarningPulse::Awake() {
    if (image != nullptr)
        authoredAlpha = image->color.a;
}

void WarningPulse::Update(float dt) {
    if (image == nullptr)
        return;
    time = std::fmod(time + dt, period);
    // 1 at the start of each period, `lowest` halfway.
    const float wave = 0.5f + 0.5f * std::cos(2.0f * 3.14159265f * time / period);
    image->color.a = authoredAlpha * (lowest + (1.0f - lowest) * wave);
}

}  // namespace rr
