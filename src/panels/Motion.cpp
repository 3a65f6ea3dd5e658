#include "panels/Motion.hpp"

#include <algorithm>
#include <memory>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "save/GameSettings.hpp"

namespace rr {

bool ReduceMotion() {
    return GameSettings::Current().reduceMotion;
}

Tween SlidePosition(Transform& target, Vec3 end, float duration) {
    if (!ReduceMotion())
        return TweenPosition(target, end, duration);
    // A progress of the whole duration, linear, drives the shorter move.
    auto from = std::make_shared<Vec3>();
    GameObject& o = target.gameObject();
    return TweenTo<float>(
               o.scene().tweens(),
               [from, &target] {
                   *from = target.position();
                   return 0.0f;
               },
               [from, &target, end](float progress) {
                   const float t = EaseEvaluate(
                       Ease::OutQuad, std::min(1.0f, progress / ReducedSlideShare));
                   target.SetPosition(Vec3{from->x + (end.x - from->x) * t,
                                           from->y + (end.y - from->y) * t,
                                           from->z + (end.z - from->z) * t});
               },
               1.0f, duration)
        .SetEase(Ease::Linear)
        .Link(o.Lifetime());
}

}  // namespace rr
