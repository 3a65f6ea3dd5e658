#include "scenes/GoddessSpeech.hpp"

#include <memory>
#include <utility>

#include "platform/routine/FirstValue.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/rx/Operators.hpp"
#include "platform/tween/ObjectTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

// What the cancel button's listener shares with the routine: it outlives a routine stopped
// mid-story, so it holds no reference to the routine's frame.
struct SkipState {
    Tween typing;
    std::string message;
    Text* label = nullptr;
    int clicks = 0;
};

}  // namespace

Routine GoddessSpeech::Speak(Text& label, Button& cancel, std::vector<std::string> messages,
                             SpeechPace pace) {
    auto skip = std::make_shared<SkipState>();
    skip->label = &label;
    for (const std::string& message : messages) {
        if (pace.pauseBefore > 0.0f)
            co_await Wait(pace.pauseBefore);
        label.text.clear();
        skip->message = message;
        skip->typing = TypeTextAtPace(label, message, pace.secondsPerUnit);
        // This message's skip action, disposed once the message has been held. The state it
        // shares outlives a routine stopped mid-story, so a late tap is harmless.
        Disposable skipAction = cancel.onClick.AddListener([skip] {
            // Counted first: the routine may resume inside Kill and start its hold.
            ++skip->clicks;
            if (!skip->typing.IsActive())
                return;
            skip->label->text = skip->message;
            Tween typing = std::exchange(skip->typing, Tween{});
            typing.Kill();
        });
        co_await skip->typing;
        skip->typing = Tween{};

        // Named, not temporaries of the co_await: this compiler destroys lambda temporaries of
        // a co_await expression twice, which would drop a reference to `skip` each time.
        const int clicksBefore = skip->clicks;
        Observable<Unit> laterTaps = cancel.OnClickAsObservable().Where(
            [skip, clicksBefore](const Unit&) { return skip->clicks > clicksBefore; });
        auto hold = FirstValue(Merge(Timer(HoldSeconds), laterTaps));
        co_await hold;
        skipAction.Dispose();
        if (pace.clearAfterHold)
            label.text.clear();
    }
}

}  // namespace rr
