#include "scenes/CreditView.hpp"

#include <stdexcept>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

void CreditView::Read(SceneFields& fields) {
    titleText = &fields.Ref<Text>("titleText");
    nameTextList =
        fields.Has("nameTextList") ? fields.Refs<Text>("nameTextList") : std::vector<Text*>{};
}

void CreditView::Awake() {
    (void)Group();  // a block that could not fade out fails when its scene is built
}

WidgetGroup& CreditView::Group() const {
    if (WidgetGroup* group = gameObject().GetComponent<WidgetGroup>())
        return *group;
    throw std::logic_error("CreditView on \"" + gameObject().name() + "\" has no WidgetGroup");
}

}  // namespace rr
