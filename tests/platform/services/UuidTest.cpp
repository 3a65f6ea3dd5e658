/*
 * Checks the shape and distinctness of generated version 4 ids and the strictness of the form
 * check.
 */
#include "platform/services/Uuid.hpp"

#include <gtest/gtest.h>

#include <set>

namespace rr {
namespace {

TEST(Uuid, NewV4IsLowerCaseHexInGroupsWithVersionAndVariantAndDiffersEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Uuid::NewV4();
        ASSERT_TRUE(Uuid::IsWellFormed(id)) << id;
        // Index 14 opens the third group (8+1+4+1) and holds the version; index 19 opens the
        // fourth, where the variant bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Uuid, IsWellFormedRejectsOtherForms) {
    // In order: empty, one digit short, upper case, a missing hyphen with the length kept at 36, a
    // non-hex digit.
    for (const char* bad :
         {"", "123e4567-e89b-42d3-a456-42661417400", "123E4567-E89B-42D3-A456-426614174000",
          "123e4567e89b-42d3-a456-4266141740000", "123e4567-e89b-42d3-a456-42661417400g"}) {
        EXPECT_FALSE(Uuid::IsWellFormed(bad)) << bad;
    }
    EXPECT_TRUE(Uuid::IsWellFormed("123e4567-e89b-42d3-a456-426614174000"));
}

}  // namespace
}  // namespace rr
