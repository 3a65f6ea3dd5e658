#pragma once

// The level panel of a battle result: its frame slides in from above showing the hero before
// the battle, the LevelUpCell of its object counts up to the hero after it, and the frame
// slides out below. Its object also carries the LevelUpCell (and that cell's PlayerDataCell).

#include "platform/scene/Component.hpp"

namespace rr {

class PlayerData;
class RectTransform;
class SceneFields;

class LevelUpView : public Component {
public:
    static constexpr float SlideDuration = 0.5f;
    static constexpr float PauseBeforeCount = 0.5f;
    static constexpr float PauseAfterCount = 1.0f;

    // "frame": the part of the panel that slides.
    void Read(SceneFields& fields);

    RectTransform* frame = nullptr;

    // The hero states derived from the save before and after the battle. Ends below the screen,
    // still shown.
    Routine Play(PlayerData beforePlayerData, PlayerData afterPlayerData);
};

}  // namespace rr
