#pragma once

// The status panel of the main menu: the hero card as it was when the scene was entered, under
// the hero's name, rebirth count and strength (the number the quest list's danger marks
// compare with each quest's safe strength).

#include <functional>

#include "panels/FadeInOutView.hpp"

#include <cstdint>
#include <string>

namespace rr {

class Button;
class PlayerData;
class PlayerDataCell;
class SceneFields;
class Text;

class StatusView : public FadeInOutView {
public:
    // "closeButton" and "playerDataCell"; optionally the labels "nameText", "rebirthText" and
    // "strengthText" with their formats "rebirthFormat" and "strengthFormat" ({0}: the number).
    void Read(SceneFields& fields);

    void OnClickCloseButton(std::function<void()> action);
    void SetPlayerData(const PlayerData& playerData);
    void SetRebirthCount(std::int64_t rebirthCount);

private:
    Button* closeButton = nullptr;
    PlayerDataCell* playerDataCell = nullptr;
    Text* nameText = nullptr;
    Text* rebirthText = nullptr;
    Text* strengthText = nullptr;
    std::string rebirthFormat;
    std::string strengthFormat;
};

}  // namespace rr
