#pragma once

// The phone's buzz in the browser: the page's navigator.vibrate (web/glue.js, rrGame.vibrate),
// where the browser has it. Built for the web only.

#include "platform/services/Haptics.hpp"

namespace rr {

class WebHaptics final : public Haptics {
public:
    bool CanVibrate() const override;
    // A phone's motor has one strength: the length alone is passed on.
    void Vibrate(int milliseconds, float strength) override;
};

}  // namespace rr
