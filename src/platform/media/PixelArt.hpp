#pragma once

// Pixel art as text (assets/Sprites/*.px), turned into RGBA frames at load.
//
//     # comment lines start with '#', blank lines are ignored
//     palette
//     K = #1A1C2CFF        one character, '=', a colour #RRGGBB or #RRGGBBAA
//     s = #F4C9A0
//     slice 4              optional: nine-slice border in source pixels (panels, buttons)
//     frame idle-0         a grid follows; the text after "frame" is only a label
//     ..KK..
//     .KssK.
//     frame idle-1
//     ...
//
// '.' is always transparent and may not be redefined, '#' cannot be a key (it starts a comment); '
// ' is not a pixel (use '.'). Every row of a frame has the frame's width, and every frame of a file
// has the same size, so frames can be swapped in place by an animation. A palette entry may be
// redefined in a later palette section; frames use the palette in force when they are read. Errors
// name the file and the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

// One frame: width * height pixels, 4 bytes each (R, G, B, A), rows top to bottom.
struct PixelFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct PixelArtImage {
    std::vector<PixelFrame> frames;
    int slice = 0;  // nine-slice border in source pixels; 0 = stretch the whole picture
};

class PixelArt {
public:
    // Throws std::runtime_error "<fileName>:<line>: <what>" on malformed input, or
    // "<fileName>: no frames" when the file holds no frame.
    static PixelArtImage Parse(std::string_view text, const std::string& fileName);
};

}  // namespace rr
