#pragma once

// Drops from a frame's DrawList what a fully opaque interface rectangle above it hides: the world
// under a full-screen cover, the widgets under an opaque panel. Such draws cost fill (on a phone,
// and on Mesa's software rasteriser, fill is most of a frame) and change no pixel.
//
// A cover is an image drawn fully opaque, group alpha included: a solid rectangle, or the part
// of a picture that the backend says is opaque (PictureCovers); and, for the world's sprites
// under it, a sprite of an opaque picture. Only what lies wholly inside a cover drawn after it is
// dropped: an image or a sprite by its rectangle, a text line (whose laid-out extent is the backend's business) only by
// its clip rectangle or when the cover fills the screen. A cover's edges inside the screen count
// one pixel short, so that rounding a fractional edge to whole pixels never uncovers a pixel
// the dropped draw would have painted. Keeps its scratch storage between frames.

#include <vector>

#include "platform/Math.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/engine/PictureCovers.hpp"

namespace rr {

class OcclusionCuller {
public:
    // `screen` is the frame's size in window pixels, as the backend maps the world onto it.
    // `pictures` tells which pictures hide what is under them; null, only solid rectangles do.
    void Cull(DrawList& frame, Vec2 screen, PictureCovers* pictures = nullptr);

private:
    struct Box {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    };
    bool Hidden(const Box& box) const;
    void AddCover(const Box& box);
    // Adds `box` (on the screen) as a cover, its edges inside the screen a pixel short.
    void AddCoverWithMargin(const Box& box, const Box& view);

    std::vector<Box> covers_;
};

}  // namespace rr
