#pragma once

// Drives the prepared-save developer scene: writes a save for the test hero (tutorial
// finished, the authored cleared quests and quest count) and loads "main" at once.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class SaveData;
class SceneFields;

class DebugIntroSceneManager : public Component {
public:
    // Asset paths of a DebugPlayerAsset and of QuestAssets.
    std::string debugPlayer;
    std::vector<std::string> clearedQuests;
    std::int32_t questCount = 0;

    // "debugPlayer", "clearedQuests" and "questCount" (0 or more).
    void Read(SceneFields& fields);

    // The save the scene stores: one entry for every ability of the hero (its release point when
    // the test hero lists it as learned, else 0) and the next ability chosen from them; empty
    // user id, rebirth count 0, tutorial finished.
    SaveData PreparedSave() const;

    void Start() override;
};

}  // namespace rr
