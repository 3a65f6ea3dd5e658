#pragma once

// A panel that fades in and out. Its object must carry a WidgetGroup: the input flags switch at
// once and the alpha follows, so a panel being hidden stops taking taps the moment Hide is
// called, and one being shown takes taps while it is still fading in.

#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class WidgetGroup;

class FadeInOutView : public Component {
public:
    // Sets interactable and input blocking, then fades the alpha to 1 over `duration` seconds
    // from where it is. A fade still running from an earlier Show or Hide is stopped first, so
    // the last call decides where the panel ends.
    Tween Show(float duration);
    // The same towards alpha 0 with both input flags cleared.
    Tween Hide(float duration);

protected:
    // The WidgetGroup of the object; throws std::logic_error naming the object if it has none.
    WidgetGroup& Group() const;

private:
    Tween Change(bool isShow, float duration);

    Tween fade_;
};

}  // namespace rr
