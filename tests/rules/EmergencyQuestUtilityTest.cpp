#include "rules/EmergencyQuestUtility.hpp"

#include <gtest/gtest.h>

#include "records/Quest.hpp"
#include "records/SaveData.hpp"
#include "rules/InvalidOperationError.hpp"

namespace rr {
namespace {

// Only the id and the emergency flag vary; the other values are fillers.
Quest MakeQuest(std::int64_t id, bool emergency) {
    return Quest(id, {}, "クエスト", "Sprites/Road", emergency, false, 1, 1, 1, {});
}

SaveData WithCleared(std::vector<std::int64_t> cleared) {
    return SaveData("u", std::move(cleared), 0, 0, true, PlayerSaveData(1, 1, {}, {}, -1));
}

// An emergency falls on each positive multiple of 11. Zero is a multiple too but does not count.
// The remaining count is 11 minus the rest of the division, so 10 gives 1, and on a multiple it
// starts again at 11 instead of showing 0.
TEST(EmergencyQuestUtility, ScheduleEveryEleventhQuest) {
    const struct {
        std::int64_t count;
        bool occurred;
        std::int64_t remain;
    } cases[] = {
        {0, false, 11},  {1, false, 10}, {10, false, 1}, {11, true, 11},
        {12, false, 10}, {21, false, 1}, {22, true, 11}, {33, true, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EmergencyQuestUtility::IsEmergencyOccuered(c.count), c.occurred) << c.count;
        EXPECT_EQ(EmergencyQuestUtility::RemainCount(c.count), c.remain) << c.count;
    }
}

TEST(EmergencyQuestUtility, TheUnclearedEmergencyWithTheSmallestIdComesFirst) {
    // Not sorted by id, so taking the first match would give 40. Quest 5 has the smallest id but
    // is no emergency and must be passed over.
    const std::vector<Quest> quests = {MakeQuest(40, true), MakeQuest(5, false),
                                       MakeQuest(20, true), MakeQuest(30, true)};
    EXPECT_EQ(EmergencyQuestUtility::CurrentEmergencyQuest(quests, WithCleared({})).Id(), 20);
    EXPECT_EQ(EmergencyQuestUtility::CurrentEmergencyQuest(quests, WithCleared({20, 5})).Id(), 30);
    EXPECT_EQ(EmergencyQuestUtility::CurrentEmergencyQuest(quests, WithCleared({20, 20, 30})).Id(),
              40);
    // There are three cleared entries and three emergencies, yet 40 is still open because 20 is
    // listed twice. Comparing the two counts would miss it; each id has to be looked up.
    EXPECT_TRUE(
        EmergencyQuestUtility::ExistNonClearedEmergencyQuest(quests, WithCleared({20, 20, 30})));
}

TEST(EmergencyQuestUtility, WithEveryEmergencyClearedThereIsNone) {
    const std::vector<Quest> quests = {MakeQuest(40, true), MakeQuest(5, false),
                                       MakeQuest(20, true)};
    const SaveData save = WithCleared({40, 20, 40});
    EXPECT_FALSE(EmergencyQuestUtility::ExistNonClearedEmergencyQuest(quests, save));
    // A list without emergencies counts as having none open, even when nothing is cleared.
    EXPECT_FALSE(EmergencyQuestUtility::ExistNonClearedEmergencyQuest({MakeQuest(5, false)},
                                                                      WithCleared({})));
    EXPECT_THROW(EmergencyQuestUtility::CurrentEmergencyQuest(quests, save), InvalidOperationError);
}

}  // namespace
}  // namespace rr
