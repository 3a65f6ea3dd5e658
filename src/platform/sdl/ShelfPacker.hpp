#pragma once

// Places rectangles inside one fixed-size area, row by row ("shelves"), and takes them back.
// Meant for text lines and sprite frames that come and go: a freed rectangle's room is reused by
// later ones of up to its height, a shelf that empties can take a taller or shorter row, and
// empty shelves at the bottom give their rows back. Knows nothing of textures.

#include <cstdint>
#include <optional>
#include <vector>

namespace rr::sdl {

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PackedRect&, const PackedRect&) = default;
};

class ShelfPacker {
public:
    // Precondition: width and height are positive.
    ShelfPacker(int width, int height);

    // A free w x h rectangle, or nothing when there is no room (or w or h is not positive).
    std::optional<PackedRect> Allocate(int w, int h);
    // Precondition: `rect` came from Allocate on this packer and was not freed since.
    void Free(const PackedRect& rect);
    // Forgets every rectangle.
    void Clear();

    // The area of the rectangles now placed.
    std::int64_t UsedArea() const { return usedArea_; }
    // How far down the shelves reach; the rows below are untouched.
    int Top() const { return top_; }

private:
    struct Span {
        int x = 0, w = 0;
    };
    struct Shelf {
        int y = 0, h = 0;
        int items = 0;
        std::vector<Span> free;  // sorted by x, never adjacent
    };

    static std::optional<int> TakeSpan(Shelf& shelf, int w);
    std::size_t ShelfAt(int y) const;
    void MergeEmpty(std::size_t index);

    int width_;
    int height_;
    int top_ = 0;
    std::int64_t usedArea_ = 0;
    std::vector<Shelf> shelves_;  // sorted by y, touching, covering [0, top_)
};

}  // namespace rr::sdl
