#include "panels/AbilityShowView.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/FindById.hpp"
#include "panels/AbilityLearnCell.hpp"
#include "panels/PanelSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "records/Ability.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerSaveData.hpp"

namespace rr {

void AbilityShowView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    abilityLearnCell = &fields.Ref<AbilityLearnCell>("abilityLearnCell");
}

void AbilityShowView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

void AbilityShowView::Set(const PlayerSaveData& playerSaveData,
                          const std::vector<PlayerBaseData>& playerBaseDataList) {
    const PlayerBaseData* hero = &FindHero(playerBaseDataList, playerSaveData.Id());
    const std::optional<AbilityExperienceData> learning =
        playerSaveData.LearningAbilityExperienceData();
    if (playerSaveData.IsLearningAbility()) {
        const Ability* ability =
            FindAbility(hero->AbilityList(), playerSaveData.CurrentLearningAbilityId());
        if (ability == nullptr || !learning)
            throw std::logic_error(
                "AbilityShowView: ability " +
                std::to_string(playerSaveData.CurrentLearningAbilityId()) +
                " is not among the hero's abilities or the save has no entry for it");
        abilityLearnCell->SetInitial(*hero, *ability, learning->AbilityPoint());
    } else {
        abilityLearnCell->SetEmpty(*hero);
    }
    Button* button = abilityLearnCell->gameObject().GetComponent<Button>();
    if (button == nullptr)
        throw std::logic_error("AbilityShowView: the cell \"" +
                               abilityLearnCell->gameObject().name() + "\" has no Button");
    button->onClick.RemoveAllListeners();  // ends the last Set's connection too
    (void)button->onClick.AddListener([this, playerSaveData, heroCopy = *hero] {
        onSelectPlayerEvent.Invoke(playerSaveData, heroCopy);
    });
}

}  // namespace rr
