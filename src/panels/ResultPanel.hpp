#pragma once

// What the ability and level panels of a battle result share: a frame that slides in from one
// screen height above, waits before its count, and after the count waits and slides out one
// screen height below the panel's object.

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class RectTransform;
class SceneFields;

class ResultPanel : public Component {
public:
    static constexpr float SlideDuration = 0.5f;
    static constexpr float PauseBeforeCount = 0.5f;
    static constexpr float PauseAfterCount = 1.0f;

    // "frame": the part of the panel that slides.
    void Read(SceneFields& fields);

    RectTransform* frame = nullptr;

protected:
    // Puts the frame one screen height above where it rests, and returns where it rests.
    Vec3 RaiseFrame();
    // The frame slides back to `rest`, then the pause before the count.
    Routine SlideIn(Vec3 rest);
    // The pause after the count, then the frame slides out below the screen (still shown).
    Routine SlideOut();
};

}  // namespace rr
