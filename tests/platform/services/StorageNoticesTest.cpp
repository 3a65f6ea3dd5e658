#include "platform/services/StorageNotices.hpp"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(StorageNoticesTest, TakeGivesEachNoticeOnceInOrderAndEmptiesTheList) {
    StorageNotices::Take();
    StorageNotices::Report("a");
    StorageNotices::ReportKind(StorageNotices::KeptAside, "preferences.json.broken");
    StorageNotices::Report("b");
    StorageNotices::Report("a");
    StorageNotices::ReportKind(StorageNotices::KeptAside, "preferences.json.broken");
    StorageNotices::ReportKind(StorageNotices::KeptAside, "SaveData.broken");
    EXPECT_TRUE(StorageNotices::Pending());
    EXPECT_EQ(StorageNotices::Take(), (std::vector<StorageNotice>{
                                          {"", "a"},
                                          {"keptAside", "preferences.json.broken"},
                                          {"", "b"},
                                          {"keptAside", "SaveData.broken"},
                                      }));
    EXPECT_FALSE(StorageNotices::Pending());
    EXPECT_TRUE(StorageNotices::Take().empty());
}

}  // namespace
}  // namespace rr
