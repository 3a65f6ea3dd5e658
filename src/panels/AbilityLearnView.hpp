#pragma once

// The ability panel of a battle result: its frame slides in from above, the ability being
// learned counts its new points, and the frame slides out below. A save that learns nothing
// hides the panel at once. Its object also carries the AbilityLearnCell.

#include "panels/ResultPanel.hpp"

namespace rr {

class PlayerSaveData;

class AbilityLearnView : public ResultPanel {
public:
    // The hero's save before and after the battle; the after record holds an entry for the
    // ability being learned before. Throws std::logic_error naming what is missing when the
    // hero or the ability is not among the authored ones.
    Routine Play(PlayerSaveData beforePlayerData, PlayerSaveData afterPlayerData);
};

}  // namespace rr
