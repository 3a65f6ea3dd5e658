/*
 * Checks how raw 32-bit draws become floats, first at the two extreme inputs and then over a long
 * seeded run.
 */
#include "platform/services/RandomSource.hpp"

#include <gtest/gtest.h>

#include "platform/services/SeededRandomSource.hpp"

namespace rr {
namespace {

class FixedBits final : public RandomSource {
public:
    explicit FixedBits(std::uint32_t bits) : bits_(bits) {}
    std::uint32_t NextUInt32() override { return bits_; }

private:
    std::uint32_t bits_;
};

TEST(RandomSource, ValueStaysBelowOneAndRangeReachesBothEnds) {
    EXPECT_EQ(FixedBits(0).Value(), 0.0f);
    // All ones converted directly to float rounds up to 2^32, so a plain division by 2^32 would
    // give exactly 1.
    EXPECT_LT(FixedBits(0xFFFFFFFFu).Value(), 1.0f);
    EXPECT_EQ(FixedBits(0).Range(1.0f, 1.15f), 1.0f);
    EXPECT_EQ(FixedBits(0xFFFFFFFFu).Range(1.0f, 1.15f), 1.15f);
}

TEST(SeededRandomSource, TheSameSeedGivesTheSameNumbersSpreadOverTheRange) {
    SeededRandomSource a(7);
    SeededRandomSource b(7);
    SeededRandomSource c(8);
    int below = 0;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        differs = differs || v != c.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        below += v < 0.5f ? 1 : 0;
    }
    EXPECT_TRUE(differs);
    // For 10000 fair draws the standard deviation is 50, so 300 allows six of them.
    EXPECT_NEAR(below, 5000, 300);
}

}  // namespace
}  // namespace rr
