#pragma once

// One row of the ability list: the ability's name, description and points against its release
// point, the mastered label and the label of the ability being learned. Its object carries the
// row's Button. A row may have a look for each state ("looks": {"normal", "selecting",
// "mastered"}, each {"picture", "textColor"}): the ability being learned stands out, and a
// mastered one looks done.

#include <cstdint>
#include <string>

#include "platform/Math.hpp"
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
    struct Look {
        std::string picture;
        Color textColor;
    };
    bool hasLooks_ = false;
    Look normalLook_;
    Look selectingLook_;
    Look masteredLook_;
    void ApplyLook(const Look& look);
};

}  // namespace rr
