#pragma once

// Hands a frame's pointer steps and wheel turns to the widgets. A press goes to the topmost
// widget that takes it (WidgetRaycaster). Outside scroll views the button that receives it is
// held: it looks pressed while the pointer is inside it and is clicked when the pointer lifts
// inside it; lifting outside (a finger slid off) or a cancelled touch clicks nothing. A button
// with clickOnPress (the attack button) is clicked at once, on the press, so a tap battle
// answers without waiting for the finger to lift; it is held until the finger lifts all the same,
// and the lift clicks nothing. Inside a scroll view the view takes the
// pointer: it follows the pointer's moves until the release, and clicks the row (button) under
// the press only when the release ends a press that never became a drag. A wheel turn scrolls
// the scroll view under the mouse.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Backend.hpp"

namespace rr {

class Scene;
class ScrollView;
class Button;

class PointerRouter {
public:
    void Dispatch(Scene& scene, const PointerEvent& event);
    void Dispatch(Scene& scene, const WheelEvent& event);
    // Forgets the pointers held down (call before the scene they pressed in goes).
    void Clear() { held_.clear(); }
    // How many pointers a scroll view or a held button is following now.
    std::size_t heldCount() const { return held_.size(); }

private:
    void Press(Scene& scene, const PointerEvent& event);

    struct Held {
        std::int64_t pointer;
        ScrollView* view;  // or
        Button* button;
        std::weak_ptr<const void> lifetime;
    };
    static bool Inside(const Button& button, Vec2 windowPixel);
    static void FollowButton(const Held& held, const PointerEvent& event);
    std::vector<Held> held_;
};

}  // namespace rr
