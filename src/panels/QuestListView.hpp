#pragma once

// The quest list panel: the unlocked quests of the catalogue, newest first, one row each, made
// from the authored row prefab as the list grows (so no quest is ever left without a row).
// Choosing a row plays the decision effect and raises OnSelectQuestEvent.

#include <functional>
#include <string>
#include <vector>

#include "panels/FadeInOutView.hpp"
#include "panels/ScrollRows.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rr {

class Button;
class Quest;
class QuestCell;
class RectTransform;
class SaveData;
class SceneFields;
class ScrollView;

class QuestListView : public FadeInOutView {
public:
    // "closeButton", "scrollRect" (a ScrollView with its content), "row" (a prefab carrying a
    // QuestCell and a Button), "rowStep" (canvas units from one row's top to the next) and
    // "padding" (added once to the content's height; half of it above the first row).
    void Read(SceneFields& fields);

    // Fills the rows from the catalogue and the save: emergency quests never, others once all
    // their dependencies are cleared; the last of the catalogue first.
    void Set(const SaveData& saveData);

    // Adds a listener to the close button that plays the cancel effect, then runs `action`.
    void OnClickCloseButton(std::function<void()> action);
    Button& CloseButton() const { return *closeButton; }

    UiEvent<const Quest&>& OnSelectQuestEvent() { return onSelectQuestEvent; }
    // The rows made so far, top to bottom; those beyond the listed quests are hidden.
    const std::vector<QuestCell*>& Cells() const { return rows.Cells(); }
    ScrollView& ScrollRect() const { return rows.View(); }

protected:
    void Awake() override;

private:
    Button* closeButton = nullptr;
    ScrollRows<QuestCell> rows;
    UiEvent<const Quest&> onSelectQuestEvent;
};

}  // namespace rr
