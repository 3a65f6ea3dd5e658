#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/PlayerSaveData.hpp"

namespace rr {

// The whole persistent state of the game, stored as one JSON text under "SaveData".
// The constructor's order differs from the declaration order; only the latter governs the JSON.
class SaveData {
public:
    SaveData(std::string userId, std::vector<std::int64_t> clearedQuestIdList,
             std::int64_t rebirthCount, std::int64_t questCount, bool finishedTutorial,
             rr::PlayerSaveData playerSaveData)
        : userId_(std::move(userId)),
          rebirthCount_(rebirthCount),
          clearedQuestIdList_(std::move(clearedQuestIdList)),
          questCount_(questCount),
          finishedTutorial_(finishedTutorial),
          playerSaveData_(std::move(playerSaveData)) {}

    // This player's identifier, made at the first launch and never changed.
    const std::string& UserId() const { return userId_; }
    // How many times the hero has been reborn.
    std::int64_t RebirthCount() const { return rebirthCount_; }
    // Quests cleared since the last rebirth, in clearing order; an id may repeat.
    const std::vector<std::int64_t>& ClearedQuestIdList() const { return clearedQuestIdList_; }
    // Quests cleared since the last rebirth, repeats included.
    std::int64_t QuestCount() const { return questCount_; }
    bool FinishedTutorial() const { return finishedTutorial_; }
    const rr::PlayerSaveData& PlayerSaveData() const { return playerSaveData_; }

    friend bool operator==(const SaveData&, const SaveData&) = default;

private:
    std::string userId_;
    std::int64_t rebirthCount_;
    std::vector<std::int64_t> clearedQuestIdList_;
    std::int64_t questCount_;
    bool finishedTutorial_;
    rr::PlayerSaveData playerSaveData_;
};

}  // namespace rr
