#pragma once

// The level panel of a battle result: its frame slides in from above showing the hero before
// the battle, the LevelUpCell of its object counts up to the hero after it, and the frame
// slides out below. Its object also carries the LevelUpCell (and that cell's PlayerDataCell).

#include "panels/ResultPanel.hpp"

namespace rr {

class PlayerData;

class LevelUpView : public ResultPanel {
public:
    // The hero states derived from the save before and after the battle. Ends below the screen,
    // still shown.
    Routine Play(PlayerData beforePlayerData, PlayerData afterPlayerData);
};

}  // namespace rr
