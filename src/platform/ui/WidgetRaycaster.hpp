#pragma once

// Finds what a tap on the interface reaches: the topmost widget that takes input (a raycast
// target image or label, a button, or a widget group that blocks input), in drawing order; then
// the first button on that widget or above it receives the click.

#include "platform/Math.hpp"

namespace rr {

class GameObject;
class Scene;

class WidgetRaycaster {
public:
    // The object that takes a tap at `windowPixel`, or null when the tap reaches no widget.
    static GameObject* Raycast(Scene& scene, Vec2 windowPixel);
    // Raycast, then click the button that receives it. Returns whether a widget took the tap.
    static bool DispatchTap(Scene& scene, Vec2 windowPixel);
};

}  // namespace rr
