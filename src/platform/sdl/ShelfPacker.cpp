/*
 * Packs rectangles into rows that each keep a sorted list of free spans. Allocate tries a
 * close-fitting row in use, then an emptied row, then a new row, and last any taller row with
 * room. Free returns a span and joins it with its neighbours, and MergeEmpty joins emptied rows.
 * Between calls no two empty rows touch and the last row is never empty.
 */
#include "platform/sdl/ShelfPacker.hpp"

#include <algorithm>
#include <cassert>

namespace rr::sdl {

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {
    assert(width > 0 && height > 0);
}

// Takes the left end of the first span wide enough; a span used up is erased, so zero-width spans
// never stay in the list.
std::optional<int> ShelfPacker::TakeSpan(Shelf& shelf, int w) {
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->w < w)
            continue;
        const int x = it->x;
        it->x += w;
        it->w -= w;
        if (it->w == 0)
            shelf.free.erase(it);
        ++shelf.items;
        return x;
    }
    return std::nullopt;
}

std::optional<PackedRect> ShelfPacker::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_)
        return std::nullopt;
    auto fits = [w](const Shelf& shelf) {
        return std::any_of(shelf.free.begin(), shelf.free.end(),
                           [w](const Span& s) { return s.w >= w; });
    };
    auto place = [&](std::size_t index) {
        Shelf& shelf = shelves_[index];
        const std::optional<int> x = TakeSpan(shelf, w);
        assert(x.has_value());
        usedArea_ += static_cast<std::int64_t>(w) * h;
        return PackedRect{*x, shelf.y, w, h};
    };
    // A row in use whose height wastes little, the lowest such row first.
    const int slack = std::max(2, h / 4);
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        // Empty rows are left to the next pass, which can cut them to size.
        if (shelf.items == 0 || shelf.h < h || shelf.h > h + slack || !fits(shelf))
            continue;
        if (!best || shelf.h < shelves_[*best].h)
            best = i;
    }
    if (best)
        return place(*best);
    // An emptied row, cut down to this height; the rest stays an empty row.
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.items == 0 && shelf.h >= h && (!best || shelf.h < shelves_[*best].h))
            best = i;
    }
    if (best) {
        Shelf& shelf = shelves_[*best];
        if (shelf.h > h) {
            // An empty row at y 40 of height 30 asked for 20 becomes a row at 40 of height 20 and
            // an empty one at 60 of height 10.
            Shelf rest{shelf.y + h, shelf.h - h, 0, {Span{0, width_}}};
            shelf.h = h;
            shelves_.insert(shelves_.begin() + static_cast<std::ptrdiff_t>(*best) + 1,
                            std::move(rest));
        }
        // `shelf` may dangle after the insert, so place looks the row up again by index.
        return place(*best);
    }
    // A new row below the others.
    if (top_ + h <= height_) {
        shelves_.push_back(Shelf{top_, h, 0, {Span{0, width_}}});
        top_ += h;
        return place(shelves_.size() - 1);
    }
    // Last resort: any row tall enough, however much it wastes.
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.h >= h && fits(shelf) && (!best || shelf.h < shelves_[*best].h))
            best = i;
    }
    if (best)
        return place(*best);
    return std::nullopt;
}

// Finds the first row starting below y and steps back one: with rows at 0, 20 and 50, y 20 gives
// index 1.
std::size_t ShelfPacker::ShelfAt(int y) const {
    const auto it = std::upper_bound(shelves_.begin(), shelves_.end(), y,
                                     [](int value, const Shelf& s) { return value < s.y; });
    assert(it != shelves_.begin());
    return static_cast<std::size_t>(it - shelves_.begin()) - 1;
}

void ShelfPacker::Free(const PackedRect& rect) {
    const std::size_t index = ShelfAt(rect.y);
    Shelf& shelf = shelves_[index];
    assert(shelf.y == rect.y && shelf.items > 0);
    usedArea_ -= static_cast<std::int64_t>(rect.w) * rect.h;
    if (--shelf.items == 0) {
        // An emptied row is one full-width span again, which MergeEmpty and the splitting in
        // Allocate count on.
        shelf.free.assign(1, Span{0, width_});
        MergeEmpty(index);
        return;
    }
    auto it = std::lower_bound(shelf.free.begin(), shelf.free.end(), rect.x,
                               [](const Span& s, int x) { return s.x < x; });
    it = shelf.free.insert(it, Span{rect.x, rect.w});
    // Joins to the right first, then to the left: with {0, 10} and {30, 10} free, returning x 10,
    // w 20 gives {10, 30} and then {0, 40}.
    if (auto next = it + 1; next != shelf.free.end() && it->x + it->w == next->x) {
        it->w += next->w;
        shelf.free.erase(next);
    }
    if (it != shelf.free.begin()) {
        auto previous = it - 1;
        if (previous->x + previous->w == it->x) {
            previous->w += it->w;
            shelf.free.erase(it);
        }
    }
}

// Looks at one neighbour on each side, which is enough because empty rows never touch beforehand.
// The upper row survives a merge, so its y stays right.
void ShelfPacker::MergeEmpty(std::size_t index) {
    if (index + 1 < shelves_.size() && shelves_[index + 1].items == 0) {
        shelves_[index].h += shelves_[index + 1].h;
        shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    if (index > 0 && shelves_[index - 1].items == 0) {
        shelves_[index - 1].h += shelves_[index].h;
        shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index));
        --index;
    }
    // An empty last row is given back by lowering top_, so a later new row can have any height
    // that fits.
    if (index + 1 == shelves_.size()) {
        top_ = shelves_[index].y;
        shelves_.pop_back();
    }
}

void ShelfPacker::Clear() {
    shelves_.clear();
    top_ = 0;
    usedArea_ = 0;
}

}  // namespace rr::sdl
