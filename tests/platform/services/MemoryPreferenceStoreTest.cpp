/*
 * Checks that a simulated restart falls back to the last saved state.
 */
#include "platform/services/MemoryPreferenceStore.hpp"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(MemoryPreferenceStore, RestartKeepsOnlySavedValuesAndTheBackupIsTheSaveBefore) {
    MemoryPreferenceStore store;
    store.SetString("k", "1");
    store.Save();
    store.SetString("k", "2");
    store.Save();
    store.SetString("k", "3");
    store.SetString("other", "x");
    // The saves held 1 and then 2, so 2 is current and 1 the backup; the unsaved 3 is lost.
    store.Restart();
    EXPECT_EQ(store.GetString("k"), "2");
    EXPECT_FALSE(store.HasKey("other"));
    EXPECT_EQ(store.GetBackupString("k"), "1");
    EXPECT_EQ(store.SaveCount(), 2);
}

}  // namespace
}  // namespace rr
