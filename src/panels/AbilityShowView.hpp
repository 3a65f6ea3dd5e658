#pragma once

// A panel showing the ability being learned in one AbilityLearnCell; a tap on the cell raises
// OnSelectPlayerEvent, without a sound. No scene of the game drives it yet.

#include <functional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rr {

class AbilityLearnCell;
class Button;
class PlayerBaseData;
class PlayerSaveData;
class SceneFields;

class AbilityShowView : public Component {
public:
    // "closeButton" and "abilityLearnCell" (whose object carries a Button).
    void Read(SceneFields& fields);

    Button* closeButton = nullptr;
    AbilityLearnCell* abilityLearnCell = nullptr;

    // Shows the save's ability being learned, or an empty cell when it learns none. Throws
    // std::logic_error naming what is missing when the hero or the ability is not authored.
    void Set(const PlayerSaveData& playerSaveData,
             const std::vector<PlayerBaseData>& playerBaseDataList);
    void OnClickCloseButton(std::function<void()> action);

    UiEvent<const PlayerSaveData&, const PlayerBaseData&>& OnSelectPlayerEvent() {
        return onSelectPlayerEvent;
    }

private:
    UiEvent<const PlayerSaveData&, const PlayerBaseData&> onSelectPlayerEvent;
};

}  // namespace rr
