#pragma once

#include <cstdint>
#include <vector>

namespace rr {

class Quest;
class SaveData;

// The schedule of emergency quests: one falls due at every eleventh cleared quest of a life.
class EmergencyQuestUtility {
public:
    static constexpr std::int64_t Interval = 11;

    // Whether some emergency quest of the catalogue is not in the save's cleared list.
    static bool ExistNonClearedEmergencyQuest(const SaveData& saveData);
    // The uncleared emergency quest with the smallest id. Throws InvalidOperationError when every
    // emergency quest is cleared (call ExistNonClearedEmergencyQuest first).
    static Quest CurrentEmergencyQuest(const SaveData& saveData);
    // questCount is not 0 and a multiple of Interval.
    static bool IsEmergencyOccuered(std::int64_t questCount);
    // Interval - questCount % Interval: the quests still to clear before the next emergency.
    static std::int64_t RemainCount(std::int64_t questCount);

    // The same two rules over a given quest list instead of the catalogue's.
    static bool ExistNonClearedEmergencyQuest(const std::vector<Quest>& questList,
                                              const SaveData& saveData);
    static Quest CurrentEmergencyQuest(const std::vector<Quest>& questList,
                                       const SaveData& saveData);
};

}  // namespace rr
