#include "panels/QuestView.hpp"

#include "audio/SeManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"
#include "records/Quest.hpp"

namespace rr {

void QuestView::Read(SceneFields& fields) {
    nameText = &fields.Ref<Text>("nameText");
    if (fields.Has("caption"))
        caption = &fields.ObjectRef("caption");
    if (fields.Has("emergencyBanner"))
        emergencyBanner = &fields.ObjectRef("emergencyBanner");
}

void QuestView::Set(const Quest& quest) {
    nameText->text = quest.Name();
    const bool emergency = quest.IsEmergency() && emergencyBanner != nullptr;
    if (caption != nullptr)
        caption->SetActive(!emergency);
    if (emergencyBanner != nullptr)
        emergencyBanner->SetActive(emergency);
    if (emergency) {
        if (SeManager* se = scene().FindObjectOfType<SeManager>())
            se->PlayAlarm();
    }
}

}  // namespace rr
