#include "rules/EmergencyQuestUtility.hpp"

#include <algorithm>
#include <stdexcept>

#include "content/ResourceLoader.hpp"
#include "records/Quest.hpp"
#include "records/SaveData.hpp"
#include "rules/InvalidOperationError.hpp"

namespace rr {

namespace {

bool IsCleared(const SaveData& save, std::int64_t id) {
    const auto& cleared = save.ClearedQuestIdList();
    return std::find(cleared.begin(), cleared.end(), id) != cleared.end();
}

}  // namespace

bool EmergencyQuestUtility::ExistNonClearedEmergencyQuest(const SaveData& saveData) {
    return ExistNonClearedEmergencyQuest(ResourceLoader::LoadQuestList(), saveData);
}

Quest EmergencyQuestUtility::CurrentEmergencyQuest(const SaveData& saveData) {
    return CurrentEmergencyQuest(ResourceLoader::LoadQuestList(), saveData);
}

bool EmergencyQuestUtility::ExistNonClearedEmergencyQuest(const std::vector<Quest>& questList,
                                                          const SaveData& saveData) {
    return std::any_of(questList.begin(), questList.end(), [&](const Quest& q) {
        return q.IsEmergency() && !IsCleared(saveData, q.Id());
    });
}

Quest EmergencyQuestUtility::CurrentEmergencyQuest(const std::vector<Quest>& questList,
                                                   const SaveData& saveData) {
    // Points into questList and is copied on return. The list needs no order, and of equal ids the
    // first is kept.
    const Quest* best = nullptr;
    for (const Quest& q : questList) {
        if (q.IsEmergency() && !IsCleared(saveData, q.Id()) &&
            (best == nullptr || q.Id() < best->Id())) {
            best = &q;
        }
    }
    if (best == nullptr) {
        throw InvalidOperationError("CurrentEmergencyQuest: every emergency quest is cleared");
    }
    return *best;
}

// Without the test for 0, a life with no cleared quest would already count as due, since 0 % 11 is
// 0.
bool EmergencyQuestUtility::IsEmergencyOccuered(std::int64_t questCount) {
    return questCount != 0 && questCount % Interval == 0;
}

// A count of 10 gives 1, but 11 gives 11 rather than 0, so this alone cannot show that an
// emergency is due now.
std::int64_t EmergencyQuestUtility::RemainCount(std::int64_t questCount) {
    return Interval - questCount % Interval;
}

}  // namespace rr
