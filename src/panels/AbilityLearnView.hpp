#pragma once

#include <string>

// The ability panel of a battle result: its frame slides in from above, the ability being
// learned counts its new points, and the frame slides out below. A save that learns nothing
// hides the panel at once. Its object also carries the AbilityLearnCell.

#include "panels/ResultPanel.hpp"

namespace rr {

class SceneFields;
class Text;

class PlayerSaveData;

class AbilityLearnView : public ResultPanel {
public:
    // The frame (ResultPanel), and optionally "nextText" with "nextFormat" ({0}: the ability's
    // name): the line that tells the player which ability the game chose to learn next once the
    // one shown was mastered.
    void Read(SceneFields& fields);
    Text* nextText = nullptr;
    std::string nextFormat;

    // The hero's save before and after the battle; the after record holds an entry for the
    // ability being learned before. Throws std::logic_error naming what is missing when the
    // hero or the ability is not among the authored ones.
    // When the battle masters the ability and the after record learns another, the next line
    // names it after the mastery shows.
    Routine Play(PlayerSaveData beforePlayerData, PlayerSaveData afterPlayerData);
};

}  // namespace rr
