// Pixel art as loaded for a picture: parse, and on success every frame's pixels must match its
// size.
//
// fuzz-seeds: assets/Sprites

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/media/PixelArt.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const rr::PixelArtImage image = rr::PixelArt::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.px");
        for (const rr::PixelFrame& frame : image.frames) {
            if (frame.rgba.size() !=
                static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4)
                __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
