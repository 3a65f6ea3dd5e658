#pragma once

// The goddess's messages as the stories show them: each message is typed into a label, a tap
// on the cancel button shows the message being typed whole at once, and the finished message
// is then held for 1.4 s or until a later tap. The game-over story and the farewell story of
// the ending share this; they differ in pace and in when the label is emptied.

#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class Button;
class Text;

// The colours the stories tween their figures and covers to.
namespace story_color {
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color HalfBlack{0.0f, 0.0f, 0.0f, 0.5f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
// A figure's shadow drawn over the darkened world: the figure, pale.
inline constexpr Color Pale{1.0f, 1.0f, 1.0f, 0.5f};
inline constexpr Color WhiteClear{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace story_color

struct SpeechPace {
    // Typing time per UTF-16 code unit of a message (markup counted, as the label counts it).
    float secondsPerUnit = 0.1f;
    // A wait before each message starts typing.
    float pauseBefore = 0.0f;
    // Whether the label is emptied once a message has been held; otherwise a message stays
    // until the next one starts.
    bool clearAfterHold = false;
};

class GoddessSpeech {
public:
    static constexpr float HoldSeconds = 1.4f;

    // Speaks `messages` in order. The cancel button gets the current message's skip action (its
    // other listeners stay); once the last message has been held the button does
    // nothing more. A click counts for the hold only if made after the hold began, so the
    // tap that completed the typing does not also end the pause.
    static Routine Speak(Text& label, Button& cancel, std::vector<std::string> messages,
                         SpeechPace pace);
};

}  // namespace rr
