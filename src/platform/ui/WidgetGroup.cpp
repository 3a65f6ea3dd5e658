#include "platform/ui/WidgetGroup.hpp"

#include "platform/scene/GameObject.hpp"

namespace rr {

bool WidgetGroup::AllowsInteraction(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent()) {
        for (const auto& c : at->gameObject().components()) {
            const auto* group = ComponentCast<const WidgetGroup>(c.get());
            if (group && !group->interactable)
                return false;
        }
    }
    return true;
}

bool WidgetGroup::FullyFadedIn(const Transform& t) {
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        const WidgetGroup* group = at->gameObject().GetComponent<WidgetGroup>();
        if (group && group->alpha < 1.0f)
            return false;
    }
    return true;
}

}  // namespace rr
