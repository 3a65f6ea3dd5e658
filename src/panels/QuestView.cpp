/*
 * Copies a quest's name into the label that Read resolved, so Read must run before Set.
 */
#include "panels/QuestView.hpp"

#include "content/Quest.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void QuestView::Read(SceneFields& fields) {
    nameText = &fields.Ref<Text>("nameText");
}

void QuestView::Set(const Quest& quest) {
    nameText->text = quest.Name();
}

}  // namespace rr
