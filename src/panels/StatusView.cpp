#include "panels/StatusView.hpp"

#include <string>

#include "panels/TextFormat.hpp"
#include "platform/ui/Text.hpp"
#include "records/BattleParameter.hpp"
#include "records/PlayerData.hpp"

#include <utility>

#include "panels/PanelSound.hpp"
#include "panels/PlayerDataCell.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"

namespace rr {

void StatusView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    playerDataCell = &fields.Ref<PlayerDataCell>("playerDataCell");
    nameText = fields.RefOr<Text>("nameText");
    rebirthText = fields.RefOr<Text>("rebirthText");
    strengthText = fields.RefOr<Text>("strengthText");
    rebirthFormat = fields.StringOr("rebirthFormat", "{0}");
    strengthFormat = fields.StringOr("strengthFormat", "{0}");
}

void StatusView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

void StatusView::SetPlayerData(const PlayerData& playerData) {
    playerDataCell->SetData(playerData);
    if (nameText)
        nameText->text = playerData.Name();
    if (strengthText) {
        strengthText->text = TextFormat::Apply(
            strengthFormat, {std::to_string(playerData.BattleParameter().Strength())});
    }
}

void StatusView::SetRebirthCount(std::int64_t rebirthCount) {
    if (rebirthText)
        rebirthText->text = TextFormat::Apply(rebirthFormat, {std::to_string(rebirthCount)});
}

}  // namespace rr
