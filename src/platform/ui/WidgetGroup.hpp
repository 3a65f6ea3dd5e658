#pragma once

// Sets the alpha and input flags of every widget at and below its object. Nested groups
// multiply their alphas and AND their flags. A group that blocks input (blocksRaycasts) also
// takes every tap inside its own rectangle, so nothing behind it is reached; a group that does
// not lets taps pass through all widgets below it. interactable = false makes the buttons below
// it ignore taps (the tap is still taken).

#include "platform/scene/Component.hpp"

namespace rr {

class Transform;

class WidgetGroup final : public Component {
public:
    static constexpr Kind kKind = Kind::WidgetGroup;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every widget group at `t` and above it is interactable.
    static bool AllowsInteraction(const Transform& t);
    // Whether every widget group at `t` and above it is fully faded in: what a finger would
    // press without waiting for a panel to finish appearing.
    static bool FullyFadedIn(const Transform& t);

    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new WidgetGroup(*this));
    }
    WidgetGroup() : Component(kKind) {}

protected:
    WidgetGroup(const WidgetGroup&) = default;
};

}  // namespace rr
