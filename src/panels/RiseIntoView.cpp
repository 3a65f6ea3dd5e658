#include "panels/RiseIntoView.hpp"

#include "panels/Motion.hpp"
#include "platform/Math.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

Routine RiseIntoView(Text& text, float moveY, float duration) {
    Transform& t = text.transform();
    const Vec3 rest = t.position();
    t.SetPosition(Vec3{rest.x, rest.y - moveY, rest.z});
    TweenColor(text, Color{1.0f, 1.0f, 1.0f, 1.0f}, duration);
    co_await SlidePosition(t, rest, duration);
}

}  // namespace rr
