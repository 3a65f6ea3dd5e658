#pragma once

// A bar with a fast front slider and an optional trailing back slider (a hit-point bar whose
// lost part lingers). Values are clamped into [0, maxValue], never rejected; the sliders'
// minimum is taken to be 0.

#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class SceneFields;

class Image;
class Slider;

class AnimatingIndicator : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Scene data; no operation touches it.
    Image* background = nullptr;
    // Required by every operation.
    Slider* frontSlider = nullptr;
    // May be absent; every operation then works on the front slider alone.
    Slider* backgroundSlider = nullptr;
    // The full value of the bar, set by Initialize (1 until then).
    float maxValue = 1.0f;

    // Stores `maxValue` and makes it the maximum of both sliders.
    void Initialize(float maxValue = 1.0f);
    // Clamps and shows `value` on both sliders at once, stopping any animation.
    void SetValue(float value);
    // Clamps `value`; moves the front slider there in `frontDuration` (InQuad) and the back
    // slider, if present, in `backgroundDuration` after `backgroundDelay` (InOutQuad). Returns
    // the back tween when there is a back slider (it ends last), else the front tween. An
    // animation still running from an earlier call is stopped where it is, so the bar always
    // ends at the latest value.
    Tween AnimateValue(float value, float frontDuration = 0.1f, float backgroundDuration = 0.3f,
                       float backgroundDelay = 0.2f);

private:
    // Throws std::logic_error naming the object when the front slider is not wired.
    Slider& Front() const;
    float Clamp(float value) const;
    void StopAnimations();

    Tween front_;
    Tween back_;
};

}  // namespace rr
