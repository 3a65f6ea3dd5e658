#pragma once

// A tappable widget: its rectangle takes taps, and a tap while it is interactable (and every
// widget group above it is) raises onClick. A button needs a RectTransform on its object.

#include "platform/Component.hpp"
#include "platform/UiEvent.hpp"

namespace rr {

class Button : public Component {
public:
    bool interactable = true;
    UiEvent<> onClick;

    // interactable here and in every widget group above it.
    bool IsInteractable() const;
    // What a tap that reaches the button does: raise onClick when interactable.
    void Click();
};

}  // namespace rr
