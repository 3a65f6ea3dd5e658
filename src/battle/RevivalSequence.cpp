#include "battle/RevivalSequence.hpp"

#include "audio/SeManager.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

Routine RevivalSequence::Darken(SpriteRenderer& shadow, SpriteRenderer& cover) {
    shadow.color.a = 0.0f;
    co_await Wait(1.0f);
    co_await TweenColor(cover, Color{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    // Not awaited: it runs alongside the one-second wait below, which lasts as long.
    TweenColor(shadow, Color{1.0f, 1.0f, 1.0f, 0.5f}, 1.0f);
    co_await Wait(1.0f);
}

Routine RevivalSequence::Celebrate(WidgetGroup& banner) {
    co_await Wait(1.0f);
    if (auto* se = banner.gameObject().scene().FindObjectOfType<SeManager>())
        se->PlayRevival();
    banner.alpha = 0.0f;
    banner.gameObject().SetActive(true);
    Transform& place = banner.transform();
    const Vec3 rest = place.localPosition();
    place.SetLocalPosition(Vec3{rest.x, rest.y - 60.0f, rest.z});
    TweenLocalPosition(place, rest, 0.35f).SetEase(Ease::OutBack);
    co_await TweenAlpha(banner, 1.0f, 0.25f);
    co_await Wait(1.2f);
    co_await TweenAlpha(banner, 0.0f, 0.5f);
    banner.gameObject().SetActive(false);
}

}  // namespace rr
