#include "panels/QuestListView.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/Quest.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/PanelSound.hpp"
#include "panels/QuestCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "rules/BattleParameter.hpp"
#include "rules/PlayerData.hpp"
#include "save/SaveData.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {

void QuestListView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    scrollRect = &fields.Ref<ScrollView>("scrollRect");
    rowPrefab = fields.String("row");
    rowStep = fields.Float("rowStep");
    padding = fields.FloatOr("padding", 0.0f);
    if (rowStep <= 0.0f)
        fields.Fail("rowStep", "must be above 0");
}

void QuestListView::Awake() {
    // The scroll view's own values may be read after these, so its content is taken here.
    content = scrollRect->content;
    if (content == nullptr)
        throw std::logic_error("QuestListView on \"" + gameObject().name() +
                               "\": its scroll view has no content");
}

void QuestListView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

QuestCell& QuestListView::Row(std::size_t index) {
    while (cellList.size() <= index) {
        const std::size_t i = cellList.size();
        GameObject& made = SceneFile::Instantiate(scene(), rowPrefab, &content->gameObject());
        made.SetName("Row" + std::to_string(i));
        QuestCell* cell = made.GetComponent<QuestCell>();
        if (cell == nullptr)
            throw std::logic_error("QuestListView on \"" + gameObject().name() + "\": row \"" +
                                   rowPrefab + "\" has no QuestCell");
        RectTransform& rect = *made.transform().rectTransform();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.5f, 1.0f};
        rect.anchoredPosition = Vec2{0.0f, -(padding * 0.5f + static_cast<float>(i) * rowStep)};
        cellList.push_back(cell);
    }
    return *cellList[index];
}

void QuestListView::Set(const SaveData& saveData) {
    const std::vector<std::int64_t>& cleared = saveData.ClearedQuestIdList();
    const auto isCleared = [&](std::int64_t id) {
        return std::find(cleared.begin(), cleared.end(), id) != cleared.end();
    };
    std::vector<Quest> quests;
    for (Quest& quest : ResourceLoader::LoadQuestList()) {
        if (quest.IsEmergency())
            continue;
        const auto& needs = quest.DependentQuestIdList();
        if (std::all_of(needs.begin(), needs.end(), isCleared))
            quests.push_back(std::move(quest));
    }
    std::reverse(quests.begin(), quests.end());

    const float viewport = scrollRect->gameObject().transform().rectTransform()->size().y;
    content->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical,
        std::max(viewport, static_cast<float>(quests.size()) * rowStep + padding));
    scrollRect->ScrollTo(scrollRect->offset());

    const std::int32_t playerStrength =
        SaveDataUtility::LoadPlayerData(saveData).BattleParameter().Strength();
    for (QuestCell* cell : cellList)
        cell->gameObject().SetActive(false);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        QuestCell& cell = Row(i);
        cell.gameObject().SetActive(true);
        cell.Set(quests[i], playerStrength, isCleared(quests[i].Id()));
        Button& button = cell.RowButton();
        button.onClick.RemoveAllListeners();
        button.onClick.AddListener([this, quest = quests[i]] {
            PanelSound::PlayDecision(*this);
            onSelectQuestEvent.Invoke(quest);
        });
    }
}

}  // namespace rr
