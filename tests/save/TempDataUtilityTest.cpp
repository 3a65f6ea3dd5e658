/*
 * Checks the quest id that one scene leaves for the next in the preference store, including what
 * happens when it is absent or damaged.
 */
#include <gtest/gtest.h>

#include <climits>

#include "rules/InvalidOperationError.hpp"
#include "save/SaveTestSupport.hpp"
#include "save/TempDataUtility.hpp"

namespace rr {
namespace {

using TempDataUtilityTest = test::ServicesTest;

TEST_F(TempDataUtilityTest, TheSelectedQuestIdTravelsAsDecimalTextWithoutASave) {
    try {
        TempDataUtility::GetSelectedQuestId();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No CurrentSelectedQuestKey");
    }
    TempDataUtility::PutSelectedQuestId(12);
    EXPECT_EQ(prefs.GetString("CurrentSelectedQuestKey"), "12");
    EXPECT_EQ(TempDataUtility::GetSelectedQuestId(), 12);
    // The id is only handed over within a run, so putting it does not trigger a save.
    EXPECT_EQ(prefs.SaveCount(), 0);
    TempDataUtility::PutSelectedQuestId(INT64_MIN);
    EXPECT_EQ(TempDataUtility::GetSelectedQuestId(), INT64_MIN);
    // The whole text has to be a decimal number that fits in 64 bits; trailing letters, a hex
    // prefix or too many digits are errors, not a partial value.
    for (const char* bad : {"", "12a", "0x10", "99999999999999999999"}) {
        prefs.SetString("CurrentSelectedQuestKey", bad);
        EXPECT_THROW(TempDataUtility::GetSelectedQuestId(), InvalidOperationError) << bad;
    }
}

}  // namespace
}  // namespace rr
