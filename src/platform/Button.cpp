#include "platform/Button.hpp"

#include "platform/GameObject.hpp"
#include "platform/WidgetGroup.hpp"

namespace rr {

bool Button::IsInteractable() const {
    if (!interactable)
        return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const auto* group = dynamic_cast<const WidgetGroup*>(c.get());
            if (group && !group->interactable)
                return false;
        }
    }
    return true;
}

void Button::Click() {
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

}  // namespace rr
