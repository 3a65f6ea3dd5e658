#pragma once

// Writes pixel art as a PNG file, each source pixel a square of scale x scale: the icon tool
// makes the installed icons with it.

#include <string>

#include "platform/media/PixelArt.hpp"

namespace rr::sdl {

class PngFile {
public:
    // Throws std::runtime_error naming `path` when the file cannot be written, or when `scale`
    // is below 1.
    static void Write(const PixelFrame& frame, int scale, const std::string& path);
};

}  // namespace rr::sdl
