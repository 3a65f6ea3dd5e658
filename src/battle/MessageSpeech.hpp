#pragma once

// Messages as the game shows them one after another: each is typed into a label, a tap on the
// skip button shows the message being typed whole at once, and the finished message is then
// held for a while or until a later tap. The revival offer, the first tutorial's death and the
// goddess's stories all speak this way; they differ in pace, in the hold and in when the label
// is emptied.

#include <string>
#include <vector>

#include "platform/routine/Routine.hpp"

namespace rr {

class Button;
class Text;

struct SpeechPace {
    // Typing time per UTF-16 code unit of a message (markup counted, as the label counts it).
    float secondsPerUnit = 0.1f;
    // A wait before each message starts typing.
    float pauseBefore = 0.0f;
    // Whether the label is emptied once a message has been held; otherwise a message stays
    // until the next one starts.
    bool clearAfterHold = false;
    // How long a finished message is held when no tap ends the hold.
    float holdSeconds = 1.0f;
};

class MessageSpeech {
public:
    // Speaks `messages` in order. `skip` (may be null: then nothing cuts a message short) gets
    // the current message's skip action beside its other listeners; once the last message has
    // been held it does nothing more. A tap counts for the hold only if made after the hold
    // began, so the tap that completed the typing does not also end the pause.
    static Routine Speak(Text& label, Button* skip, std::vector<std::string> messages,
                         SpeechPace pace);
};

}  // namespace rr
