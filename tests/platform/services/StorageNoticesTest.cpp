#include "platform/services/StorageNotices.hpp"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(StorageNoticesTest, TakeGivesEachNoticeOnceInOrderAndEmptiesTheList) {
    StorageNotices::Take();
    StorageNotices::Report("a");
    StorageNotices::Report("b");
    StorageNotices::Report("a");
    EXPECT_TRUE(StorageNotices::Pending());
    EXPECT_EQ(StorageNotices::Take(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(StorageNotices::Pending());
    EXPECT_TRUE(StorageNotices::Take().empty());
}

}  // namespace
}  // namespace rr
