#include "panels/AbilityLearnView.hpp"

#include "content/FindById.hpp"
#include "panels/TextFormat.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ResourceLoader.hpp"
#include "panels/AbilityLearnCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "records/Ability.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerSaveData.hpp"

namespace rr {

void AbilityLearnView::Read(SceneFields& fields) {
    ResultPanel::Read(fields);
    nextText = fields.RefOr<Text>("nextText");
    nextFormat = fields.StringOr("nextFormat", "{0}");
}

Routine AbilityLearnView::Play(PlayerSaveData beforePlayerData, PlayerSaveData afterPlayerData) {
    if (!beforePlayerData.IsLearningAbility()) {
        gameObject().SetActive(false);
        co_return;
    }
    AbilityLearnCell* cell = gameObject().GetComponent<AbilityLearnCell>();
    if (cell == nullptr)
        throw std::logic_error("AbilityLearnView on \"" + gameObject().name() +
                               "\": the object has no AbilityLearnCell");
    const Vec3 rest = RaiseFrame();

    const std::vector<PlayerBaseData> heroes = ResourceLoader::LoadPlayerBaseDataList();
    const PlayerBaseData* hero = &FindHero(heroes, beforePlayerData.Id());
    const Ability* ability = FindAbility(hero->AbilityList(), beforePlayerData.CurrentLearningAbilityId());
    if (ability == nullptr)
        throw std::logic_error("AbilityLearnView: ability " +
                               std::to_string(beforePlayerData.CurrentLearningAbilityId()) +
                               " is not among hero " + std::to_string(hero->Id()) + "'s abilities");
    const std::optional<AbilityExperienceData> learning =
        beforePlayerData.LearningAbilityExperienceData();
    if (!learning)
        throw std::logic_error(
            "AbilityLearnView: the save before the battle has no entry for "
            "ability " +
            std::to_string(beforePlayerData.CurrentLearningAbilityId()));
    const AbilityExperienceData before = *learning;
    cell->SetInitial(*hero, *ability, before.AbilityPoint());
    if (nextText)
        nextText->gameObject().SetActive(false);
    co_await SlideIn(rest);

    std::int32_t afterPoint = before.AbilityPoint();
    bool found = false;
    for (const AbilityExperienceData& e : afterPlayerData.AbilityExperienceDataList()) {
        if (e.AbilityId() == before.AbilityId()) {
            afterPoint = e.AbilityPoint();
            found = true;
            break;
        }
    }
    if (!found)
        throw std::logic_error(
            "AbilityLearnView: the save after the battle has no entry for "
            "ability " +
            std::to_string(before.AbilityId()));
    co_await cell->PlayAnimation(before.AbilityPoint(), afterPoint,
                                 ability->ReleaseCondition().Point());
    // The progression rules moved on to another ability by themselves: say which.
    if (nextText && afterPlayerData.IsLearningAbility() &&
        afterPlayerData.CurrentLearningAbilityId() != before.AbilityId()) {
        if (const Ability* next =
                FindAbility(hero->AbilityList(), afterPlayerData.CurrentLearningAbilityId())) {
            nextText->text = TextFormat::Apply(nextFormat, {next->Name()});
            nextText->gameObject().SetActive(true);
        }
    }
    co_await SlideOut();
}

}  // namespace rr
