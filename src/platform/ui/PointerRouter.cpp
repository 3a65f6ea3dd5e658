#include "platform/ui/PointerRouter.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/WidgetRaycaster.hpp"

namespace rr {
namespace {

// Passes over disabled buttons, so the tap can reach one higher up. A button that is enabled but
// not interactable is still chosen, and its Click then does nothing.
Button* EnabledButton(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* button = ComponentCast<Button>(c.get()); button && button->enabled())
            return button;
    }
    return nullptr;
}

ScrollView* TakingScrollView(const GameObject& o) {
    ScrollView* view = o.GetComponent<ScrollView>();
    return view && view->isActiveAndEnabled() ? view : nullptr;
}

}  // namespace

void PointerRouter::Press(Scene& scene, const PointerEvent& event) {
    GameObject* hit = WidgetRaycaster::Raycast(scene, event.position);
    if (!hit)
        return;
    // The nearest button on the hit or above it receives the tap, unless a scroll view holds
    // both: then the button is a row, and the view decides on release.
    Button* button = nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (ScrollView* view = TakingScrollView(o)) {
            if (view->PointerDown(event.position, button))
                held_.push_back(Held{event.pointer, view, nullptr, view->Lifetime()});
            return;
        }
        if (!button)
            button = EnabledButton(o);
    }
    if (!button)
        return;
    if (button->clickOnPress) {
        // Held from the press on, even while it takes no taps: the hold may outlast that.
        button->Click();
    } else if (!button->IsInteractable()) {
        return;
    }
    button->SetHeld(true);
    held_.push_back(Held{event.pointer, nullptr, button, button->Lifetime()});
}

bool PointerRouter::Inside(const Button& button, Vec2 p) {
    const RectTransform* rect = button.transform().rectTransform();
    if (!rect)
        return false;
    const PixelRect r = rect->ScreenRect();
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

void PointerRouter::FollowButton(const Held& held, const PointerEvent& event) {
    Button& button = *held.button;
    const bool inside = Inside(button, event.position);
    if (event.phase == PointerPhase::Move) {
        button.SetHeld(true, inside);
        return;
    }
    button.SetHeld(false);
    if (event.phase == PointerPhase::Release && inside && !button.clickOnPress)
        button.Click();
}

void PointerRouter::Dispatch(Scene& scene, const PointerEvent& event) {
    if (event.phase == PointerPhase::Press) {
        Press(scene, event);
        return;
    }
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].pointer != event.pointer)
            continue;
        const Held held = held_[i];
        if (event.phase != PointerPhase::Move || held.lifetime.expired())
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        if (held.lifetime.expired())
            return;
        if (held.button) {
            FollowButton(held, event);
        } else if (event.phase == PointerPhase::Move) {
            held.view->PointerMove(event.position);
        } else {
            held.view->PointerUp(event.position, event.phase == PointerPhase::Cancel);
        }
        return;
    }
}

void PointerRouter::Dispatch(Scene& scene, const WheelEvent& event) {
    GameObject* hit = WidgetRaycaster::Raycast(scene, event.position);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (ScrollView* view = TakingScrollView(t->gameObject())) {
            view->Wheel(event.steps);
            return;
        }
    }
}

}  // namespace rr
