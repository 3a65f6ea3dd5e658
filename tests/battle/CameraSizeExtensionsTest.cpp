/*
 * Pins the camera framing chosen for each battle size: a table gives the expected size and
 * position, and values outside the enumeration must be refused by both lookups with the same
 * message.
 */
#include "battle/CameraSizeExtensions.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rr {
namespace {

struct Framing {
    CameraSize size;
    float half;
    Vec3 position;
};

TEST(CameraSizeExtensionsTest, TableOfFramings) {
    const Framing table[] = {
        {CameraSize::Size1, 2.5f, {0.0f, 0.0f, 0.0f}},
        {CameraSize::Size2, 3.0f, {0.6f, 0.9f, 0.0f}},
        {CameraSize::Size3, 4.0f, {1.0f, 1.5f, 0.0f}},
    };
    for (const Framing& row : table) {
        // Adds the size's number to any failure message, since the checks for all rows share the
        // same lines.
        SCOPED_TRACE(static_cast<int>(row.size));
        EXPECT_FLOAT_EQ(CameraSizeExtensions::Size(row.size), row.half);
        const Vec3 p = CameraSizeExtensions::Position(row.size);
        EXPECT_FLOAT_EQ(p.x, row.position.x);
        EXPECT_FLOAT_EQ(p.y, row.position.y);
        EXPECT_FLOAT_EQ(p.z, row.position.z);
    }
    // Size2 frames the battle 1.2 times wider than Size1.
    EXPECT_FLOAT_EQ(CameraSizeExtensions::Size(CameraSize::Size2) /
                        CameraSizeExtensions::Size(CameraSize::Size1),
                    1.2f);
}

TEST(CameraSizeExtensionsTest, OutOfRangeIsInvalidSize) {
    for (int raw : {-1, 3, 42}) {
        // The cast produces a value that matches no enumerator, which an ordinary call could not
        // pass by name.
        const auto bad = static_cast<CameraSize>(raw);
        try {
            CameraSizeExtensions::Size(bad);
            // Reached only when nothing was thrown. It records a failure without leaving the test,
            // so the remaining values are still tried.
            ADD_FAILURE() << "Size accepted " << raw;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid size.");
        }
        try {
            CameraSizeExtensions::Position(bad);
            ADD_FAILURE() << "Position accepted " << raw;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid size.");
        }
    }
}

}  // namespace
}  // namespace rr
