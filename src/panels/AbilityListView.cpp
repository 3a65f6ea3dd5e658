#include "panels/AbilityListView.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/Ability.hpp"
#include "content/PlayerBaseData.hpp"
#include "panels/AbilitySimpleCell.hpp"
#include "panels/PanelSound.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "save/AbilityExperienceData.hpp"
#include "save/PlayerSaveData.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {

void AbilityListView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    scrollRect = &fields.Ref<ScrollView>("scrollRect");
    rowPrefab = fields.String("row");
    rowStep = fields.Float("rowStep");
    padding = fields.FloatOr("padding", 0.0f);
    if (rowStep <= 0.0f)
        fields.Fail("rowStep", "must be above 0");
}

void AbilityListView::Awake() {
    // The scroll view's own values may be read after these, so its content is taken here.
    content = scrollRect->content;
    if (content == nullptr)
        throw std::logic_error("AbilityListView on \"" + gameObject().name() +
                               "\": its scroll view has no content");
}

void AbilityListView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

AbilitySimpleCell& AbilityListView::Row(std::size_t index) {
    while (cellList.size() <= index) {
        const std::size_t i = cellList.size();
        GameObject& made = SceneFile::Instantiate(scene(), rowPrefab, &content->gameObject());
        made.SetName("Row" + std::to_string(i));
        AbilitySimpleCell* cell = made.GetComponent<AbilitySimpleCell>();
        if (cell == nullptr)
            throw std::logic_error("AbilityListView on \"" + gameObject().name() + "\": row \"" +
                                   rowPrefab + "\" has no AbilitySimpleCell");
        RectTransform& rect = *made.transform().rectTransform();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.5f, 1.0f};
        rect.anchoredPosition = Vec2{0.0f, -(padding * 0.5f + static_cast<float>(i) * rowStep)};
        cellList.push_back(cell);
    }
    return *cellList[index];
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

    const float viewport = scrollRect->gameObject().transform().rectTransform()->size().y;
    content->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical,
        std::max(viewport, static_cast<float>(pairs.size()) * rowStep + padding));
    scrollRect->ScrollTo(scrollRect->offset());

    for (AbilitySimpleCell* cell : cellList)
        cell->gameObject().SetActive(false);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs[i];
        AbilitySimpleCell& cell = Row(i);
        cell.gameObject().SetActive(true);
        cell.SetInitial(pair.ability, pair.entry.AbilityPoint(),
                        playerSaveData.CurrentLearningAbilityId());
        // A reused row must not keep the choice of the ability it showed before.
        Button& button = cell.RowButton();
        button.onClick.RemoveAllListeners();
        if (pair.mastered)
            continue;
        button.onClick.AddListener([this, playerSaveData, ability = pair.ability] {
            PanelSound::PlayDecision(*this);
            onSelectAbilityEvent.Invoke(playerSaveData, ability);
        });
    }
}

}  // namespace rr
