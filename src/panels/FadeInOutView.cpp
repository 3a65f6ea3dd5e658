#include "panels/FadeInOutView.hpp"

#include <stdexcept>
#include <string>

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

Tween FadeInOutView::Show(float duration) {
    return Change(true, duration);
}

Tween FadeInOutView::Hide(float duration) {
    return Change(false, duration);
}

WidgetGroup& FadeInOutView::Group() const {
    if (WidgetGroup* group = gameObject().GetComponent<WidgetGroup>())
        return *group;
    throw std::logic_error("FadeInOutView on \"" + gameObject().name() +
                           "\": the object has no WidgetGroup");
}

Tween FadeInOutView::Change(bool isShow, float duration) {
    WidgetGroup& group = Group();
    group.interactable = isShow;
    group.blocksRaycasts = isShow;
    // Two fades of one alpha would fight each frame and the one ending last would win, which
    // could leave a panel invisible yet taking taps.
    fade_.Kill();
    fade_ = TweenAlpha(group, isShow ? 1.0f : 0.0f, duration);
    return fade_;
}

}  // namespace rr
