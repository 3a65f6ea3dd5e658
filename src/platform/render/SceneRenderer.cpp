#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Engine.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/text/TextSize.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

PixelRect Intersect(PixelRect a, PixelRect b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The components the walk looks at; an object with none of them is a plain container.
constexpr std::uint32_t kWidgets =
    GameObject::KindBit(Component::Kind::WidgetGroup) |
    GameObject::KindBit(Component::Kind::Button) | GameObject::KindBit(Component::Kind::Image) |
    GameObject::KindBit(Component::Kind::Text) | GameObject::KindBit(Component::Kind::ScrollView);

float Clamp01(float v) {
    return std::max(0.0f, std::min(v, 1.0f));
}

}  // namespace

void SceneRenderer::Render(Scene& scene, DrawList& out) {
    for (Camera* camera : scene.cameras()) {
        if (!camera->isActiveAndEnabled())
            continue;
        const Vec3 p = camera->transform().position();
        out.camera.position = {p.x, p.y};
        out.camera.size = camera->orthographicSize;
        out.camera.background = camera->backgroundColor;
        break;
    }
    // Sprites in drawing order mostly come in runs of siblings (a road's tiles, a number's
    // digits): their parent's placement is worked out once a run. Nothing moves while drawing.
    const Transform* lastParent = nullptr;
    Vec3 parentPosition;
    Vec3 parentScale;
    for (const SpriteRenderer* s : scene.SortedSprites()) {
        if (!s->isActiveAndEnabled())
            continue;
        const Transform& t = s->transform();
        Vec3 p;
        Vec3 k;
        if (const Transform* parent = t.parent()) {
            if (parent != lastParent) {
                parent->GetWorld(parentPosition, parentScale);
                lastParent = parent;
            }
            Transform::Place(t.localPosition(), t.localScale(), parentPosition, parentScale, p, k);
        } else {
            t.GetWorld(p, k);
        }
        SpriteDraw d;
        d.picture = s->picture;
        d.center = {p.x, p.y};
        d.size = {s->size.x * k.x, s->size.y * k.y};
        d.color = s->color;
        d.flipX = s->flipX;
        out.sprites.push_back(d);
    }
    Canvas::SortedCanvases(scene, canvases_);
    for (const Canvas* c : canvases_)
        Walk(c->transform(), WidgetPlacement::Of(c->transform()), 1.0f, 1.0f, false, PixelRect{},
             out);
    if (cullHidden)
        culler_.Cull(out, scene.screenSize(), pictureCovers);
}

void SceneRenderer::Walk(const Transform& t, const WidgetPlacement& place, float alpha,
                         float shade, bool clipped, PixelRect clip, DrawList& out) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf() || o.destroyed())
        return;
    // Groups first (their alpha holds for every widget of the object), and whether there is
    // anything to place: a plain container (most of a tree) needs no rectangle of its own, and
    // its components need no look.
    bool draws = false;
    bool scrolls = false;
    // A pressed button darkens with everything it holds, and may show a pressed picture.
    PictureId pressedPicture;
    if ((o.kinds() & kWidgets) != 0) {
        for (const auto& c : o.components()) {
            if (const auto* g = ComponentCast<const WidgetGroup>(c.get())) {
                alpha *= Clamp01(g->alpha);
            } else if (const auto* button = ComponentCast<const Button>(c.get())) {
                const double now = o.scene().engine().time();
                shade *= button->PressShade(now);
                if (button->LooksPressed(now))
                    pressedPicture = button->pressedPicture;
            } else if (ComponentCast<const Image>(c.get()) || ComponentCast<const Text>(c.get())) {
                draws = draws || c->enabled();
            } else if (ComponentCast<const ScrollView>(c.get())) {
                scrolls = true;
            }
        }
    }
    // Under a group faded out completely nothing can be seen: a hidden panel costs no draws.
    if (alpha <= 0.0f)
        return;
    if (t.rectTransform() && (draws || scrolls)) {
        const float screenHeight = o.scene().screenSize().y;
        const PixelRect rect = place.ScreenRect(screenHeight);
        const float referenceScale = place.PixelsPerUnit();
        for (const auto& c : o.components()) {
            if (!c->enabled())
                continue;
            if (const auto* image = ComponentCast<const Image>(c.get())) {
                UiDraw d;
                d.kind = UiDrawKind::Image;
                d.rect = rect;
                d.rect.w *= Clamp01(image->fillAmount);
                d.color = image->color;
                d.color.r *= shade;
                d.color.g *= shade;
                d.color.b *= shade;
                d.color.a *= alpha;
                d.picture = pressedPicture.value != 0 ? pressedPicture : image->picture;
                d.clipped = clipped;
                d.clip = clip;
                out.ui.push_back(d);
            } else if (const auto* text = ComponentCast<const Text>(c.get())) {
                // A label nobody can see is not laid out or rasterised: a scene's hidden
                // labels (a story's lines, a panel's texts) would all cost its first frame.
                if (text->text.empty() || text->color.a * alpha <= 0.0f)
                    continue;
                UiDraw d;
                d.kind = UiDrawKind::Text;
                d.rect = rect;
                d.color = text->color;
                d.color.r *= shade;
                d.color.g *= shade;
                d.color.b *= shade;
                d.color.a *= alpha;
                d.text = text->text;
                d.fontSize = text->fontSize * referenceScale * TextSize::Scale();
                d.referenceScale = referenceScale * TextSize::Scale();
                d.drawScale = text->drawScale;
                d.align = text->alignment;
                d.wrap = text->wrap;
                d.shrink = text->shrink;
                d.clipped = clipped;
                d.clip = clip;
                out.ui.push_back(d);
            }
        }
        if (scrolls) {
            clip = clipped ? Intersect(clip, rect) : rect;
            clipped = true;
        }
    }
    for (const Transform* child : t.children()) {
        // Passed over before its placement is worked out: a hidden child, and one with neither
        // widgets nor children (an object of the game's logic under the canvas).
        const GameObject& c = child->gameObject();
        if (!c.activeSelf() || c.destroyed())
            continue;
        if ((c.kinds() & kWidgets) == 0 && child->childCount() == 0)
            continue;
        Walk(*child, place.Child(*child), alpha, shade, clipped, clip, out);
    }
}

}  // namespace rr
