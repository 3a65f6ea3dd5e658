#pragma once

// The yes/no panel that offers a rewarded video to revive the fallen hero. Hidden at first;
// Hide stops it taking taps at once, so an answer cannot be given twice.

#include "panels/FadeInOutView.hpp"

namespace rr {

class Button;

class AdView : public FadeInOutView {
public:
    // Set by the scene.
    Button* yesButton = nullptr;
    Button* noButton = nullptr;

    Button* YesButton() const { return yesButton; }
    Button* NoButton() const { return noButton; }
};

}  // namespace rr
