#include "panels/AbilityListView.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "panels/AbilitySimpleCell.hpp"
#include "panels/PanelSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "records/Ability.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerSaveData.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {

void AbilityListView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    rows.Read(fields);
}

void AbilityListView::Awake() {
    rows.Bind(gameObject());
}

void AbilityListView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

void AbilityListView::Set(const PlayerSaveData& playerSaveData,
                          const PlayerBaseData& playerBaseData) {
    const std::vector<Ability> candidates = SaveDataUtility::FilterLearnedOrSelectableAbilityList(
        playerBaseData.AbilityList(), playerSaveData.AbilityExperienceDataList());
    struct Pair {
        AbilityExperienceData entry;
        Ability ability;
        bool mastered;
    };
    std::vector<Pair> pairs;
    for (const AbilityExperienceData& entry : playerSaveData.AbilityExperienceDataList()) {
        const auto found =
            std::find_if(candidates.begin(), candidates.end(),
                         [&](const Ability& a) { return a.Id() == entry.AbilityId(); });
        if (found == candidates.end())
            continue;
        pairs.push_back(
            Pair{entry, *found, entry.AbilityPoint() >= found->ReleaseCondition().Point()});
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return !a.mastered && b.mastered; });

    rows.Show(pairs.size());

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs[i];
        AbilitySimpleCell& cell = rows.At(i);
        cell.SetInitial(pair.ability, pair.entry.AbilityPoint(),
                        playerSaveData.CurrentLearningAbilityId());
        // A reused row must not keep the choice of the ability it showed before.
        Button& button = cell.RowButton();
        button.onClick.RemoveAllListeners();  // ends the last Set's connection too
        // A mastered row is done: it takes no tap, so it neither sounds nor looks pressed.
        button.interactable = !pair.mastered;
        if (pair.mastered)
            continue;
        (void)button.onClick.AddListener([this, playerSaveData, ability = pair.ability] {
            PanelSound::PlayDecision(*this);
            onSelectAbilityEvent.Invoke(playerSaveData, ability);
        });
    }
}

}  // namespace rr
