/*
 * Enlarges an RGBA frame by a whole factor into a temporary SDL surface and saves that as a PNG,
 * throwing with the path in the message on failure.
 */
#include "platform/sdl/PngFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace rr::sdl {

void PngFile::Write(const PixelFrame& frame, int scale, const std::string& path) {
    if (scale < 1 || frame.width < 1 || frame.height < 1)
        throw std::runtime_error(path + ": nothing to write (empty picture or scale below 1)");
    const int width = frame.width * scale;
    const int height = frame.height * scale;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw std::runtime_error(path + ": " + SDL_GetError());
    // Nearest neighbour: the pixels stay sharp squares at every size.
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, because SDL may pad a row beyond width * 4 bytes.
        std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        // At scale 3, output rows 0 to 2 read source row 0 and row 3 reads source row 1.
        const std::uint8_t* source =
            frame.rgba.data() + static_cast<std::size_t>(y / scale) * frame.width * 4;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + x * 4, source + (x / scale) * 4, 4);
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // Freed before the result is tested, so a failed save does not leak the surface.
    SDL_FreeSurface(surface);
    if (!ok)
        throw std::runtime_error(path + ": " + IMG_GetError());
}

}  // namespace rr::sdl
