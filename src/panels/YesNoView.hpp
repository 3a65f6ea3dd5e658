#pragma once

// A fading yes/no dialog. The scene wires the two buttons; callers add their own listeners.

#include "panels/FadeInOutView.hpp"

namespace rr {

class SceneFields;

class Button;

class YesNoView : public FadeInOutView {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    Button* yesButton = nullptr;
    Button* noButton = nullptr;

    // Throw std::logic_error naming the object when the button was not wired.
    Button& YesButton() const;
    Button& NoButton() const;
};

}  // namespace rr
