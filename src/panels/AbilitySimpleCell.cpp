#include "panels/AbilitySimpleCell.hpp"

#include "platform/engine/DrawList.hpp"
#include "platform/ui/Image.hpp"

#include <stdexcept>
#include <string>

#include "panels/AnimatingIndicator.hpp"
#include "panels/TextFormat.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "records/Ability.hpp"

namespace rr {

void AbilitySimpleCell::Read(SceneFields& fields) {
    abilityPointIndicator = &fields.Ref<AnimatingIndicator>("abilityPointIndicator");
    nameText = &fields.Ref<Text>("nameText");
    descriptionText = &fields.Ref<Text>("descriptionText");
    abilityPointText = &fields.Ref<Text>("abilityPointText");
    masteredLabel = &fields.Ref<Text>("masteredLabel");
    selectingLabel = &fields.Ref<Text>("selectingLabel");
    pointFormat = fields.String("pointFormat");
    if (fields.Has("looks")) {
        SceneFields looks = fields.Object("looks");
        const auto read = [&looks](const char* name) {
            SceneFields f = looks.Object(name);
            return Look{f.PictureOr("picture"), f.ColorOf("textColor")};
        };
        normalLook_ = read("normal");
        selectingLook_ = read("selecting");
        masteredLook_ = read("mastered");
        hasLooks_ = true;
    }
}

void AbilitySimpleCell::ApplyLook(const Look& look) {
    if (Image* image = gameObject().GetComponent<Image>(); image && !look.picture.empty())
        image->picture = PictureNames::Intern(look.picture);
    for (Text* text : {nameText, descriptionText, abilityPointText})
        text->color = look.textColor;
}

void AbilitySimpleCell::SetInitial(const Ability& ability, std::int32_t currentSkillPoint,
                                   std::int64_t currentSelectingAbilityId) {
    const std::int32_t releasePoint = ability.ReleaseCondition().Point();
    abilityPointIndicator->Initialize(static_cast<float>(releasePoint));
    abilityPointIndicator->SetValue(static_cast<float>(currentSkillPoint));
    nameText->text = ability.Name();
    descriptionText->text = ability.Description();
    abilityPointText->text = TextFormat::Apply(
        pointFormat, {std::to_string(currentSkillPoint), std::to_string(releasePoint)});
    masteredLabel->gameObject().SetActive(currentSkillPoint >= releasePoint);
    selectingLabel->gameObject().SetActive(currentSelectingAbilityId == ability.Id());
    if (hasLooks_) {
        ApplyLook(currentSkillPoint >= releasePoint                ? masteredLook_
                  : currentSelectingAbilityId == ability.Id() ? selectingLook_
                                                               : normalLook_);
    }
}

Button& AbilitySimpleCell::RowButton() const {
    if (Button* button = gameObject().GetComponent<Button>())
        return *button;
    throw std::logic_error("AbilitySimpleCell \"" + gameObject().name() + "\" has no Button");
}

bool AbilitySimpleCell::ShowsMastered() const {
    return masteredLabel->gameObject().activeSelf();
}

bool AbilitySimpleCell::ShowsSelecting() const {
    return selectingLabel->gameObject().activeSelf();
}

}  // namespace rr
