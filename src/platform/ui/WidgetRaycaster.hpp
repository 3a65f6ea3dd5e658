#pragma once

// Finds what a tap on the interface reaches: the topmost widget that takes input (a raycast
// target image or label, a button, a scroll view, or a widget group that blocks input), in
// drawing order. What it then does with the press is PointerRouter's business.

#include "platform/Math.hpp"

namespace rr {

class GameObject;
class Scene;

class WidgetRaycaster {
public:
    // The object that takes a tap at `windowPixel`, or null when the tap reaches no widget.
    static GameObject* Raycast(Scene& scene, Vec2 windowPixel);
};

}  // namespace rr
