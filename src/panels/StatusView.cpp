/*
 * Passes the player's data to the hero card, and the close action to PanelSound together with the
 * close button. Both references come from Read, which must run before either call.
 */
#include "panels/StatusView.hpp"

#include <utility>

#include "panels/PanelSound.hpp"
#include "panels/PlayerDataCell.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"

namespace rr {

void StatusView::Read(SceneFields& fields) {
    closeButton = &fields.Ref<Button>("closeButton");
    playerDataCell = &fields.Ref<PlayerDataCell>("playerDataCell");
}

void StatusView::OnClickCloseButton(std::function<void()> action) {
    PanelSound::AddCloseAction(*closeButton, *this, std::move(action));
}

void StatusView::SetPlayerData(const PlayerData& playerData) {
    playerDataCell->SetData(playerData);
}

}  // namespace rr
