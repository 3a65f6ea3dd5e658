#pragma once

// A tappable widget: its rectangle takes taps, and a tap while it is interactable (and every
// widget group above it is) raises onClick when the finger lifts inside it, as phone players
// expect: it looks pressed while held, and a finger that slides off before lifting cancels. A
// button whose answer cannot wait for the lift (the attack button of a tap battle) sets
// clickOnPress and clicks on the press, and is then held until the finger lifts (holding it may
// mean more to its owner) without looking pressed beyond the click's own moment. A button inside a scroll view (a row) clicks on the
// release of a press that did not become a drag. A button needs a RectTransform on its object.

#include <memory>

#include "platform/engine/DrawList.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rr {

template <class T>
class Observable;
template <class T>
class Subject;
struct Unit;

class Button final : public Component {
public:
    static constexpr Kind kKind = Kind::Button;
    bool interactable = true;
    bool clickOnPress = false;
    // Closes its panel or answers "no": Escape (a gamepad's B) presses it while it can be
    // pressed.
    bool cancel = false;
    // The picture its own image shows while pressed; none keeps the image's own.
    PictureId pressedPicture;
    UiEvent<> onClick;

    // interactable here and in every widget group above it.
    bool IsInteractable() const;
    // What a tap that reaches the button does: raise onClick when interactable, then the
    // click stream.
    void Click();
    // A value per click (include platform/rx/Observable.hpp to use it).
    Observable<Unit> OnClickAsObservable();

    // Held down by a finger that is (inside) or has slid off (!inside); released with false.
    void SetHeld(bool held, bool inside = true);
    bool held() const { return held_; }
    // Held by a finger that is on it now (not slid off).
    bool heldInside() const { return heldInside_; }
    // Whether it looks pressed at game time `now`: while a finger holds it inside, and briefly
    // after each click that it took, so a quick tap is seen to land too.
    bool LooksPressed(double now) const;
    // How much the button and what it holds are darkened at game time `now` (1 = not at all).
    float PressShade(double now) const;
    static constexpr double kPressSeconds = 0.1;
    static constexpr float kPressedShade = 0.78f;

    Button();
    ~Button() override;

private:
    std::unique_ptr<Subject<Unit>> clicks_;
    double pressedAt_ = -1.0e9;
    bool held_ = false;
    bool heldInside_ = false;
};

}  // namespace rr
