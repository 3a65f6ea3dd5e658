#pragma once

// A tappable widget: its rectangle takes taps, and a tap while it is interactable (and every
// widget group above it is) raises onClick: on the press, or, for a button inside a scroll view
// (a row), on the release of a press that did not become a drag. A button needs a RectTransform
// on its object.

#include <memory>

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
    UiEvent<> onClick;

    // interactable here and in every widget group above it.
    bool IsInteractable() const;
    // What a tap that reaches the button does: raise onClick when interactable, then the
    // click stream.
    void Click();
    // A value per click (include platform/rx/Observable.hpp to use it).
    Observable<Unit> OnClickAsObservable();

    // How much the button's own image is darkened at game time `now`: briefly after each
    // click that it took, so a finger sees its tap land (1 = not at all).
    float PressShade(double now) const;
    static constexpr double kPressSeconds = 0.1;
    static constexpr float kPressedShade = 0.78f;

    Button();
    ~Button() override;

private:
    std::unique_ptr<Subject<Unit>> clicks_;
    double pressedAt_ = -1.0e9;
};

}  // namespace rr
