#include "panels/QuestCell.hpp"

#include <stdexcept>
#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "records/Quest.hpp"

namespace rr {

void QuestCell::Read(SceneFields& fields) {
    nameText = &fields.Ref<Text>("nameText");
    newMarker = &fields.ObjectRef("newMarker");
    dangerMarker = &fields.ObjectRef("dangerMarker");
    if (fields.Has("clearedMarker"))
        clearedMarker = &fields.ObjectRef("clearedMarker");
}

void QuestCell::Set(const Quest& quest, std::int32_t playerStrength, bool hasCleared) {
    nameText->text = quest.Name();
    newMarker->SetActive(!hasCleared);
    dangerMarker->SetActive(!hasCleared && playerStrength < quest.SafeStrength());
    if (clearedMarker)
        clearedMarker->SetActive(hasCleared);
}

Button& QuestCell::RowButton() const {
    if (Button* button = gameObject().GetComponent<Button>())
        return *button;
    throw std::logic_error("QuestCell \"" + gameObject().name() + "\" has no Button");
}

bool QuestCell::ShowsNewMarker() const {
    return newMarker->activeSelf();
}

bool QuestCell::ShowsDangerMarker() const {
    return dangerMarker->activeSelf();
}

bool QuestCell::ShowsClearedMarker() const {
    return clearedMarker && clearedMarker->activeSelf();
}

}  // namespace rr
