#pragma once

// The two effects of the menus, played on the scene's SeManager, found at each use.

#include <functional>

namespace rr {

class Button;
class Component;

class PanelSound {
public:
    // Throw std::logic_error naming the scene when it has no active SeManager.
    static void PlayDecision(const Component& caller);
    static void PlayCancel(const Component& caller);
    // A close button: adds a listener that plays the cancel effect and then calls `action`,
    // tied to `owner`'s life.
    static void AddCloseAction(Button& closeButton, const Component& owner,
                               std::function<void()> action);
};

}  // namespace rr
