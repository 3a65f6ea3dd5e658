#pragma once

// The lead-in shared by the death sequences of the main battle and the first tutorial battle:
// the hero's shadow vanishes, the battle goes dark over a second, and the shadow returns as a
// pale, half-transparent figure. Then both type their messages at the same pace.

#include <string>

#include "battle/MessageSpeech.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class SpriteRenderer;
class Text;
class WidgetGroup;

class RevivalSequence {
public:
    // 3 s: shadow transparent at once; after 1 s the cover tweens to opaque black over 1 s;
    // then the shadow tweens to (1, 1, 1, 0.5) over 1 s.
    static Routine Darken(SpriteRenderer& shadow, SpriteRenderer& cover);
    // The revival's moment: the banner (a widget group, hidden and clear) comes up as the hero's
    // hit points return, a second into RecoveryRoutine, holds, and goes again. Runs beside the
    // recovery and changes none of its timings.
    static Routine Celebrate(WidgetGroup& banner);
    // How both speak their messages: 0.1 s a character, each held a second, then emptied.
    static constexpr SpeechPace kMessagePace{0.1f, 0.0f, true, 1.0f};
};

}  // namespace rr
