#pragma once

namespace rr {

class PlayerBaseData;
class PlayerData;
class PlayerSaveData;

// Derives the hero as it fights now.
class PlayerDataCalculator {
public:
    // Level growth plus learned Add abilities plus the collected grow bonus, bounded by the
    // initial limits plus learned LimitRelease abilities.
    static PlayerData CalculatePlayerData(const PlayerBaseData& playerBaseData,
                                          const PlayerSaveData& playerSaveData);
};

}  // namespace rr
