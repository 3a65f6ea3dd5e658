/*
 * Tests how ShelfPacker places rectangles in rows, takes freed room back and refuses what cannot
 * fit. The churn test mirrors each placement in an Occupancy grid, an independent record of which
 * cells are taken; the others use small areas whose layout can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/ShelfPacker.hpp"

namespace rr::sdl {
namespace {

// Marks every cell a placed rectangle covers, so overlaps and strays show.
class Occupancy {
public:
    Occupancy(int w, int h) : w_(w), h_(h), cells_(static_cast<std::size_t>(w * h), 0) {}

    // False if the rectangle leaves the area or covers a cell already taken.
    bool Take(const PackedRect& r) { return Mark(r, 1); }
    bool Give(const PackedRect& r) { return Mark(r, -1); }

private:
    bool Mark(const PackedRect& r, int delta) {
        // A rectangle that strays outside is rejected before any cell changes.
        if (r.x < 0 || r.y < 0 || r.x + r.w > w_ || r.y + r.h > h_)
            return false;
        bool ok = true;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                int& cell = cells_[static_cast<std::size_t>(y * w_ + x)];
                cell += delta;
                // A cell may only be 0 or 1 afterwards: taking a taken cell gives 2, and giving
                // back a free one gives -1.
                ok = ok && (cell == 0 || cell == 1);
            }
        }
        return ok;
    }

    int w_, h_;
    std::vector<int> cells_;
};

TEST(ShelfPackerTest, PlacedRectanglesNeverOverlapThroughChurn) {
    constexpr int kSize = 256;
    ShelfPacker packer(kSize, kSize);
    Occupancy grid(kSize, kSize);
    std::vector<PackedRect> live;
    std::uint32_t seed = 7;
    // The fixed seed repeats the same sequence on every run, so a failing step can be reproduced.
    // Results run from 0 to n - 1, and n must be above zero.
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    std::int64_t area = 0;
    int placed = 0;
    for (int step = 0; step < 4000; ++step) {
        // About one step in three frees a random rectangle. A refused allocation is no failure
        // here, as the area is often full.
        if (!live.empty() && next(3) == 0) {
            const std::size_t k = static_cast<std::size_t>(next(static_cast<int>(live.size())));
            ASSERT_TRUE(grid.Give(live[k]));
            area -= static_cast<std::int64_t>(live[k].w) * live[k].h;
            packer.Free(live[k]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (auto r = packer.Allocate(1 + next(90), 1 + next(40))) {
            ASSERT_TRUE(grid.Take(*r)) << "step " << step << " at " << r->x << "," << r->y;
            area += static_cast<std::int64_t>(r->w) * r->h;
            live.push_back(*r);
            ++placed;
        }
        ASSERT_EQ(packer.UsedArea(), area);
    }
    EXPECT_GT(placed, 1000);  // the churn really reused room
    for (const PackedRect& r : live)
        packer.Free(r);
    EXPECT_EQ(packer.UsedArea(), 0);
    EXPECT_EQ(packer.Top(), 0);  // every row came back
    EXPECT_TRUE(packer.Allocate(kSize, kSize).has_value());
}

TEST(ShelfPackerTest, FillsTheAreaAndRefusesWhatCannotFit) {
    ShelfPacker packer(64, 32);
    std::vector<PackedRect> cells;
    // Four cells fit across 64 and two rows fit in 32, so eight fill the area exactly.
    for (int i = 0; i < 8; ++i) {
        auto r = packer.Allocate(16, 16);
        ASSERT_TRUE(r.has_value()) << i;
        cells.push_back(*r);
    }
    EXPECT_FALSE(packer.Allocate(1, 1).has_value());  // full
    EXPECT_EQ(packer.UsedArea(), 64 * 32);

    ShelfPacker empty(64, 32);
    EXPECT_FALSE(empty.Allocate(65, 1).has_value());
    EXPECT_FALSE(empty.Allocate(1, 33).has_value());
    EXPECT_FALSE(empty.Allocate(0, 5).has_value());
    EXPECT_FALSE(empty.Allocate(5, -1).has_value());

    packer.Free(cells[5]);
    const auto again = packer.Allocate(16, 16);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, cells[5]);  // the freed room, exactly
}

TEST(ShelfPackerTest, NeighbouringFreedRoomJoinsIntoOneSpan) {
    ShelfPacker packer(90, 40);
    const auto a = packer.Allocate(30, 10);
    const auto b = packer.Allocate(30, 10);
    const auto c = packer.Allocate(30, 10);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->y, b->y);  // one row
    EXPECT_EQ(b->y, c->y);
    packer.Free(*a);
    packer.Free(*b);
    // Only 30 columns are free beside c, so a width of 60 fits at x 0 only if the two freed spans
    // have merged.
    const auto wide = packer.Allocate(60, 10);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->y, a->y);
    EXPECT_EQ(wide->x, 0);
}

TEST(ShelfPackerTest, AnEmptiedRowIsCutToTheNextHeightAndTheRestStaysFree) {
    ShelfPacker packer(32, 40);
    const auto top = packer.Allocate(32, 10);
    const auto middle = packer.Allocate(32, 20);
    const auto bottom = packer.Allocate(32, 10);
    ASSERT_TRUE(top && middle && bottom);
    EXPECT_FALSE(packer.Allocate(32, 6).has_value());
    packer.Free(*middle);
    const auto first = packer.Allocate(32, 6);
    const auto second = packer.Allocate(32, 14);
    ASSERT_TRUE(first && second);
    // The freed row covers y 10 to 30. The 6-high piece takes its top, and the remaining 14 start
    // at y 16.
    EXPECT_EQ(first->y, 10);
    EXPECT_EQ(second->y, 16);
    EXPECT_FALSE(packer.Allocate(1, 1).has_value());

    // Rows emptied at the bottom go back, so a taller one fits there again.
    packer.Free(*bottom);
    packer.Free(*second);
    // Only the 6-high row ending at 16 is left below the first, so 40 - 16 = 24 rows are open for
    // the tall piece.
    EXPECT_EQ(packer.Top(), 16);
    const auto tall = packer.Allocate(32, 24);
    ASSERT_TRUE(tall.has_value());
    EXPECT_EQ(tall->y, 16);
}

TEST(ShelfPackerTest, ShortPiecesDoNotTakeRoomInFarTallerRowsWhileThereIsSpace) {
    ShelfPacker packer(100, 100);
    const auto tall = packer.Allocate(10, 40);
    ASSERT_TRUE(tall.has_value());
    const auto shortOne = packer.Allocate(10, 8);
    ASSERT_TRUE(shortOne.has_value());
    EXPECT_EQ(shortOne->y, 40);  // a row of its own rather than wasting 32 rows of the tall one
    // A height of 38 wastes only 2 rows of the 40-high row, against 32 for the short piece.
    const auto similar = packer.Allocate(10, 38);
    ASSERT_TRUE(similar.has_value());
    EXPECT_EQ(similar->y, 0);  // close enough in height to share the tall row
}

}  // namespace
}  // namespace rr::sdl
