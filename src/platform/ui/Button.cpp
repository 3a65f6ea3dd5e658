#include "platform/ui/Button.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

bool Button::IsInteractable() const {
    return interactable && WidgetGroup::AllowsInteraction(transform());
}

Button::Button() : Component(kKind) {}
Button::~Button() = default;

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    pressedAt_ = scene().engine().time();
    onClick.Invoke();
    // Tested after onClick, so a stream created by one of its listeners carries this click too.
    if (clicks_)
        clicks_->OnNext(Unit{});
}

void Button::SetHeld(bool held, bool inside) {
    held_ = held;
    heldInside_ = held && inside;
}

bool Button::LooksPressed(double now) const {
    if (heldInside_ && !clickOnPress && IsInteractable())
        return true;
    const double since = now - pressedAt_;
    return since >= 0.0 && since < kPressSeconds;
}

float Button::PressShade(double now) const {
    return LooksPressed(now) ? kPressedShade : 1.0f;
}

Observable<Unit> Button::OnClickAsObservable() {
    if (!clicks_)
        clicks_ = std::make_unique<Subject<Unit>>();
    return clicks_->AsObservable();
}

}  // namespace rr
