#include "panels/QuestListView.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/ResourceLoader.hpp"
#include "panels/PanelSound.hpp"
#include "panels/QuestCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "records/BattleParameter.hpp"
#include "records/PlayerData.hpp"
#include "records/Quest.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {

void QuestListView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    rows.Read(fields);
}

void QuestListView::Awake() {
    rows.Bind(gameObject());
}

void QuestListView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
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

    rows.Show(quests.size());
    // The newest quests stand first: the list opens at its top, wherever it was left.
    rows.View().ScrollTo(0.0f);

    const std::int32_t playerStrength =
        SaveDataUtility::LoadPlayerData(saveData).BattleParameter().Strength();
    for (std::size_t i = 0; i < quests.size(); ++i) {
        QuestCell& cell = rows.At(i);
        cell.Set(quests[i], playerStrength, isCleared(quests[i].Id()));
        Button& button = cell.RowButton();
        button.onClick.RemoveAllListeners();  // ends the last Set's connection too
        (void)button.onClick.AddListener([this, quest = quests[i]] {
            PanelSound::PlayDecision(*this);
            onSelectQuestEvent.Invoke(quest);
        });
    }
}

}  // namespace rr
