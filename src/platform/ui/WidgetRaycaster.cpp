#include "platform/ui/WidgetRaycaster.hpp"

#include <vector>

#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

bool Inside(PixelRect r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

void Walk(const Transform& t, const WidgetPlacement& place, Vec2 p, bool blocks, bool insideClip,
          GameObject*& hit) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.destroyed())
        return;
    bool groupBlocks = false;
    for (const auto& c : o.components()) {
        if (const auto* g = ComponentCast<const WidgetGroup>(c.get())) {
            // Once off, the flag stays off for the whole subtree; a blocking group further down
            // cannot turn it on again.
            if (!g->blocksRaycasts)
                blocks = false;
            else
                groupBlocks = true;
        }
    }
    if (t.rectTransform()) {
        const PixelRect rect = place.ScreenRect(o.scene().screenSize().y);
        const bool inside = insideClip && Inside(rect, p);
        if (blocks && inside) {
            bool target = groupBlocks;
            for (const auto& c : o.components()) {
                if (target)
                    break;
                if (!c->enabled())
                    continue;
                // A component that declines does not end the search: an image with raycastTarget
                // off still takes the tap when a button sits beside it.
                if (const auto* image = ComponentCast<const Image>(c.get())) {
                    target = image->raycastTarget;
                } else if (const auto* text = ComponentCast<const Text>(c.get())) {
                    target = text->raycastTarget;
                } else if (ComponentCast<const Button>(c.get()) ||
                           ComponentCast<const ScrollView>(c.get())) {
                    target = true;
                }
            }
            if (target)
                hit = &o;
        }
        // Set after the object's own test, and already combined with the outer clip, so nested
        // scroll views narrow the area.
        if (o.GetComponent<ScrollView>())
            insideClip = inside;
    }
    // Children are visited even when the point misses this rectangle, since they may reach beyond
    // it.
    for (const Transform* child : t.children())
        Walk(*child, place.Child(*child), p, blocks, insideClip, hit);
}

}  // namespace

GameObject* WidgetRaycaster::Raycast(Scene& scene, Vec2 p) {
    std::vector<Canvas*> canvases;
    Canvas::SortedCanvases(scene, canvases);
    GameObject* hit = nullptr;
    for (const Canvas* c : canvases)
        Walk(c->transform(), WidgetPlacement::Of(c->transform()), p, true, true, hit);
    return hit;
}

}  // namespace rr
