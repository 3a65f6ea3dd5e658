#pragma once

// The status panel of the main menu: the hero card as it was when the scene was entered.

#include <functional>

#include "panels/FadeInOutView.hpp"

namespace rr {

class Button;
class PlayerData;
class PlayerDataCell;
class SceneFields;

class StatusView : public FadeInOutView {
public:
    // "closeButton" and "playerDataCell".
    void Read(SceneFields& fields);

    void OnClickCloseButton(std::function<void()> action);
    void SetPlayerData(const PlayerData& playerData);

private:
    Button* closeButton = nullptr;
    PlayerDataCell* playerDataCell = nullptr;
};

}  // namespace rr
