/*
 * Decides whether a tap counts and passes it on, first to onClick and then to the observable.
 */
#include "platform/Button.hpp"

#include "platform/GameObject.hpp"
#include "platform/WidgetGroup.hpp"
#include "platform/rx/Subject.hpp"

namespace rr {

bool Button::IsInteractable() const {
    if (!interactable)
        return false;
    // The walk starts at the button's own object, so a group beside the button counts as well as
    // those on its parents.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const auto* group = ComponentCast<const WidgetGroup>(c.get());
            if (group && !group->interactable)
                return false;
        }
    }
    return true;
}

Button::Button() : Component(kKind) {}
Button::~Button() = default;

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
    if (clicks_)
        clicks_->OnNext(Unit{});
}

Observable<Unit> Button::OnClickAsObservable() {
    // The subject is made on the first request; until then Click raises onClick alone.
    if (!clicks_)
        clicks_ = std::make_unique<Subject<Unit>>();
    return clicks_->AsObservable();
}

}  // namespace rr
