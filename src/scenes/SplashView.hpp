#pragma once

// The title and subtitle rising into view one after the other, held, then faded out. Their
// strings, fonts, colours (as markup inside the strings) and resting positions come from the
// scene; the labels themselves are tinted from transparent to opaque white and back.

#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineHandle.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;
class Text;

class SplashView : public Component {
public:
    // Seconds each label takes to rise and appear, and the fade-out of both.
    static constexpr float kAppearSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 0.5f;
    // The rise, as a share of the screen height.
    static constexpr float kRiseShareOfScreen = 0.0625f;

    Text* titleText = nullptr;
    Text* subTitleText = nullptr;

    // "titleText" and "subTitleText".
    void Read(SceneFields& fields);

    // Starts the sequence on this view: both labels transparent, the title rises and appears,
    // then the subtitle, both are held for `duration` seconds, then both start fading out and
    // the routine ends on the next frame, while the fade still runs. Wait on the handle.
    RoutineHandle Play(float duration = 1.0f);

private:
    Routine Sequence(float duration);
};

}  // namespace rr
