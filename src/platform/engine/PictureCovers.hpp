#pragma once

// What the code that draws pictures knows of their opacity, asked while a frame's hidden draws
// are left out (OcclusionCuller). Only the backend has the pixels; one that cannot tell says no,
// and then only solid rectangles hide anything.

#include "platform/Math.hpp"
#include "platform/engine/DrawList.hpp"

namespace rr {

class PictureCovers {
public:
    virtual ~PictureCovers() = default;
    // Whether every pixel of `picture` is fully opaque (a world sprite drawn at full alpha then
    // hides whatever lies under its rectangle).
    virtual bool PictureOpaque(PictureId picture) {
        (void)picture;
        return false;
    }
    // The rectangle of an interface image of `picture` drawn over `rect` that it paints fully
    // opaque at full alpha: the whole of an opaque picture, the widest band of a nine-slice
    // panel's opaque pieces. False when there is none.
    virtual bool OpaquePart(PictureId picture, const PixelRect& rect, PixelRect& part) {
        (void)picture;
        (void)rect;
        (void)part;
        return false;
    }
};

}  // namespace rr
