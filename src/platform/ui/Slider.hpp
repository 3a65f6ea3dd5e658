#pragma once

// A bar showing a value in [minValue, maxValue]. The value is always kept in range; changing it
// raises onValueChanged (not when it stays equal) and stretches fillRect, when set, from the left
// to the value's share of the bar.

#include <memory>

#include "platform/scene/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rr {

template <class T>
class Observable;
template <class T>
class Subject;

class RectTransform;

class Slider final : public Component {
public:
    static constexpr Kind kKind = Kind::Slider;
    RectTransform* fillRect = nullptr;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    // 0..1 between min and max (0 when they are equal).
    float normalizedValue() const;
    // Changing a bound clamps the value into the new range.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    // Each changed value, after onValueChanged (not the current one on subscribing; include
    // platform/rx/Observable.hpp to use it).
    Observable<float> OnValueChangedAsObservable();

    Slider();
    ~Slider() override;

protected:
    void OnAttached() override { UpdateFill(); }

private:
    void UpdateFill();
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    std::unique_ptr<Subject<float>> changes_;
};

}  // namespace rr
