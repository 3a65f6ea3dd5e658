#pragma once

// One row of the ability list: the ability's name, description and points against its release
// point, the mastered label and the label of the ability being learned. Its object carries the
// row's Button.

#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"

namespace rr {

class Ability;
class AnimatingIndicator;
class Button;
class SceneFields;
class Text;

class AbilitySimpleCell : public Component {
public:
    // "abilityPointIndicator", the Texts "nameText", "descriptionText", "abilityPointText",
    // "masteredLabel", "selectingLabel", and "pointFormat" ({0} the points, {1} the release
    // point).
    void Read(SceneFields& fields);

    void SetInitial(const Ability& ability, std::int32_t currentSkillPoint,
                    std::int64_t currentSelectingAbilityId);

    // The Button on the row's object; throws std::logic_error naming it when there is none.
    Button& RowButton() const;
    const Text& NameText() const { return *nameText; }
    const Text& AbilityPointText() const { return *abilityPointText; }
    bool ShowsMastered() const;
    bool ShowsSelecting() const;

private:
    AnimatingIndicator* abilityPointIndicator = nullptr;
    Text* nameText = nullptr;
    Text* descriptionText = nullptr;
    Text* abilityPointText = nullptr;
    Text* masteredLabel = nullptr;
    Text* selectingLabel = nullptr;
    std::string pointFormat;
};

}  // namespace rr
