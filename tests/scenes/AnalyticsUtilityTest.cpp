#include "scenes/AnalyticsUtility.hpp"

#include <gtest/gtest.h>

#include "records/SaveData.hpp"
#include "save/SaveTestSupport.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

using AnalyticsUtilityTest = test::ServicesTest;

TEST_F(AnalyticsUtilityTest, EachEventCarriesOnlyTheRebirthCountAndReturnsTheServicesCode) {
    test::TraceFile trace;
    const SaveData save("u", {1}, 3, 1, true, PlayerSaveData(1, 1, {}, {}, -1));
    EXPECT_EQ(AnalyticsUtility::TrackLaunch(save), AnalyticsResult::Ok);
    EXPECT_EQ(AnalyticsUtility::TrackDead(save), AnalyticsResult::Ok);
    // Only the last call fails, which shows that the service's code is passed on to the caller and
    // not replaced or thrown.
    analytics.result = AnalyticsResult::WriteFailed;
    EXPECT_EQ(AnalyticsUtility::TrackClear(save), AnalyticsResult::WriteFailed);
    // Stops the test if the count is wrong, because the loop below indexes the events without a
    // check of its own.
    ASSERT_EQ(analytics.events.size(), 3u);
    const char* names[] = {"launch", "dead", "clear"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(analytics.events[i].name, names[i]);
        EXPECT_EQ(analytics.events[i].parameters, (AnalyticsParameters{{"rebirth_count", 3}}));
        // The trace shows every event sent, even one the service failed to record.
        EXPECT_EQ(trace.Events("analytics").at(i),
                  (Json{{"name", names[i]}, {"params", {{"rebirth_count", 3}}}}));
    }
}

}  // namespace
}  // namespace rr
