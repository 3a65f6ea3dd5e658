#pragma once

// The ability list panel: the hero's abilities that are learned or may be chosen, those still
// to learn first and the mastered ones last, one row each, made from the authored row prefab as
// the list grows. Tapping a row not yet mastered plays the decision effect and raises
// OnSelectAbilityEvent; mastered rows do nothing.

#include <functional>
#include <string>
#include <vector>

#include "panels/FadeInOutView.hpp"
#include "panels/ScrollRows.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rr {

class Ability;
class AbilitySimpleCell;
class Button;
class PlayerBaseData;
class PlayerSaveData;
class RectTransform;
class SceneFields;
class ScrollView;

class AbilityListView : public FadeInOutView {
public:
    // "closeButton", "scrollRect" (a ScrollView with its content), "row" (a prefab carrying an
    // AbilitySimpleCell and a Button), "rowStep" and "padding" (canvas units).
    void Read(SceneFields& fields);

    // Fills the rows; called each time the panel opens and again after a choice.
    void Set(const PlayerSaveData& playerSaveData, const PlayerBaseData& playerBaseData);
    void OnClickCloseButton(std::function<void()> action);
    Button& CloseButton() const { return *closeButton; }

    UiEvent<const PlayerSaveData&, const Ability&>& OnSelectAbilityEvent() {
        return onSelectAbilityEvent;
    }
    // The rows made so far, top to bottom; those beyond the listed abilities are hidden.
    const std::vector<AbilitySimpleCell*>& Cells() const { return rows.Cells(); }
    ScrollView& ScrollRect() const { return rows.View(); }

protected:
    void Awake() override;

private:
    Button* closeButton = nullptr;
    ScrollRows<AbilitySimpleCell> rows;
    UiEvent<const PlayerSaveData&, const Ability&> onSelectAbilityEvent;
};

}  // namespace rr
