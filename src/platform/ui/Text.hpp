#pragma once

// A text label: UTF-8 with rich-text markup (platform/text/RichText.hpp), laid out in its object's
// rectangle. fontSize and <size=N> are in reference pixels and scale with the canvas.

#include <string>

#include "platform/engine/DrawList.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Text final : public Component {
public:
    static constexpr Kind kKind = Kind::Text;
    std::string text;
    Color color;
    float fontSize = 32.0f;
    // Drawn at this many times the size it is laid out at, about the point its alignment holds
    // (a number that pops): the label is rasterised once at fontSize, so a changing scale costs
    // no new picture of it, where a changing fontSize costs one a frame.
    float drawScale = 1.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    // A text too big for the rectangle (a long translation, the large text size) is drawn
    // smaller until it fits, instead of reaching past it; one line at the normal size always
    // fits. A label whose text may run past on purpose sets "shrink": false.
    bool shrink = true;
    // Labels let taps through unless this is set.
    bool raycastTarget = false;

    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new Text(*this));
    }
    Text() : Component(kKind) {}

protected:
    Text(const Text&) = default;
};

}  // namespace rr
