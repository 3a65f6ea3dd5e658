#pragma once

// Colours a hit-point bar's fill green, yellow or red by how full its slider is.

#include "platform/Math.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Image;
class Slider;

class HpColoredIndicator : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    enum class ColorType { Green = 0, Yello = 1, Red = 2 };

    // Set by the scene.
    Slider* slider = nullptr;
    Image* targetImage = nullptr;
    Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color yellowColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    Color redColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Follows the slider from now on, for as long as this object lives, with the slider's
    // maximum as it is now. Calling it again replaces the follower.
    void Initialize();

    // Green from half the maximum up, yellow from a quarter, red below (both bounds inclusive
    // on the upper band).
    static ColorType ConvertToColorType(float value, float maxValue);

private:
    Color ConvertToColor(float value, float mavValue) const;
    Color ColorOf(ColorType type) const;

    Disposable following;  // the listener on the slider
};

}  // namespace rr
