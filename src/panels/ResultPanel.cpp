#include "panels/ResultPanel.hpp"

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/RectTransform.hpp"
#include "panels/Motion.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"

namespace rr {

void ResultPanel::Read(SceneFields& fields) {
    frame = &fields.Ref<RectTransform>("frame");
}

Vec3 ResultPanel::RaiseFrame() {
    Transform& slide = frame->transform();
    const Vec3 rest = slide.position();
    slide.SetPosition(Vec3{rest.x, rest.y + scene().screenSize().y, rest.z});
    return rest;
}

Routine ResultPanel::SlideIn(Vec3 rest) {
    co_await SlidePosition(frame->transform(), rest, SlideDuration);
    co_await Wait(PauseBeforeCount);
}

Routine ResultPanel::SlideOut() {
    co_await Wait(PauseAfterCount);
    const Vec3 own = transform().position();
    co_await SlidePosition(frame->transform(), Vec3{own.x, own.y - scene().screenSize().y, own.z},
                           SlideDuration);
}

}  // namespace rr
