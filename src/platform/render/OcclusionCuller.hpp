#pragma once

// Drops from a frame's DrawList what a fully opaque interface rectangle above it hides: the world
// under a full-screen cover, the widgets under an opaque panel. Such draws cost fill (on a phone,
// and on Mesa's software rasteriser, fill is most of a frame) and change no pixel.
//
// A cover is an image with no picture (a solid rectangle) whose colour, group alpha included, is
// fully opaque. Only what lies wholly inside a cover drawn after it is dropped: an image or a
// sprite by its rectangle, a text line (whose laid-out extent is the backend's business) only by
// its clip rectangle or when the cover fills the screen. A cover's edges inside the screen count
// one pixel short, so that rounding a fractional edge to whole pixels never uncovers a pixel
// the dropped draw would have painted. Keeps its scratch storage between frames.

#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/DrawList.hpp"

namespace rr {

class OcclusionCuller {
public:
    // `screen` is the frame's size in window pixels, as the backend maps the world onto it.
    void Cull(DrawList& frame, Vec2 screen);

private:
    struct Box {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    };
    bool Hidden(const Box& box) const;
    void AddCover(const Box& box);

    std::vector<Box> covers_;
};

}  // namespace rr
