#include "battle/MessageSpeech.hpp"

#include <memory>
#include <utility>

#include "platform/animation/ObjectTweens.hpp"
#include "platform/routine/FirstValue.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/Operators.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

// What the skip button's listener shares with the routine: it outlives a routine stopped
// mid-speech, so it holds no reference to the routine's frame.
struct SkipState {
    Tween typing;
    std::string message;
    Text* label = nullptr;
    int clicks = 0;
};

}  // namespace

Routine MessageSpeech::Speak(Text& label, Button* skip, std::vector<std::string> messages,
                             SpeechPace pace) {
    auto state = std::make_shared<SkipState>();
    state->label = &label;
    for (const std::string& message : messages) {
        if (pace.pauseBefore > 0.0f)
            co_await Wait(pace.pauseBefore);
        label.text.clear();
        state->message = message;
        state->typing = TypeTextAtPace(label, message, pace.secondsPerUnit);
        if (skip == nullptr) {
            co_await state->typing;
            state->typing = Tween{};
            co_await Wait(pace.holdSeconds);
        } else {
            // This message's skip action, disposed once the message has been held. The state
            // it shares outlives a routine stopped mid-speech, so a late tap is harmless.
            Disposable skipAction = skip->onClick.AddListener([state] {
                // Counted first: the routine may resume inside Kill and start its hold.
                ++state->clicks;
                if (!state->typing.IsActive())
                    return;
                state->label->text = state->message;
                Tween typing = std::exchange(state->typing, Tween{});
                typing.Kill();
            });
            co_await state->typing;
            state->typing = Tween{};

            // Named, not temporaries of the co_await: this compiler destroys lambda temporaries
            // of a co_await expression twice, which would drop a reference to `state` each time.
            const int clicksBefore = state->clicks;
            Observable<Unit> laterTaps = skip->OnClickAsObservable().Where(
                [state, clicksBefore](const Unit&) { return state->clicks > clicksBefore; });
            auto hold = FirstValue(Merge(Timer(pace.holdSeconds), laterTaps));
            co_await hold;
            skipAction.Dispose();
        }
        if (pace.clearAfterHold)
            label.text.clear();
    }
}

}  // namespace rr
