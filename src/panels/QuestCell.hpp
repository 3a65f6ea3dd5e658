#pragma once

// One row of the quest list: the quest's name, the marker of a quest not yet cleared ("NEW"),
// the marker of a cleared one, and the danger marker of one above the hero's strength. Its
// object carries the row's Button.

#include <cstdint>

#include "platform/scene/Component.hpp"

namespace rr {

class Button;
class Quest;
class SceneFields;
class Text;

class QuestCell : public Component {
public:
    // "nameText" (a Text), "newMarker" and "dangerMarker" (objects shown or hidden), and
    // optionally "clearedMarker".
    void Read(SceneFields& fields);

    // The name; the new marker exactly when not cleared; the danger marker exactly when not
    // cleared and `playerStrength` is below the quest's safe strength; the cleared marker
    // exactly when cleared.
    void Set(const Quest& quest, std::int32_t playerStrength, bool hasCleared);

    // The Button on the row's object; throws std::logic_error naming it when there is none.
    Button& RowButton() const;
    const Text& NameText() const { return *nameText; }
    bool ShowsNewMarker() const;
    bool ShowsDangerMarker() const;
    bool ShowsClearedMarker() const;

private:
    Text* nameText = nullptr;
    GameObject* newMarker = nullptr;
    GameObject* dangerMarker = nullptr;
    GameObject* clearedMarker = nullptr;
};

}  // namespace rr
