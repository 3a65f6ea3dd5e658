// Turns the icon's pixel art into the PNGs the desktop installs, one a size, each source pixel a
// square: rr_make_icon ICON.px OUT_DIR SIZE... writes OUT_DIR/SIZE.png for every SIZE, which must
// be a whole multiple of the art's size so that no pixel is blurred.

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/media/PixelArt.hpp"
#include "platform/sdl/PngFile.hpp"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Size(const std::string& text) {
    std::size_t used = 0;
    int size = 0;
    try {
        size = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || size < 1)
        throw std::runtime_error("\"" + text + "\" is not a size in pixels");
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: rr_make_icon ICON.px OUT_DIR SIZE...\n");
        return 2;
    }
    try {
        const std::string file = argv[1];
        const rr::PixelArtImage art = rr::PixelArt::Parse(ReadFile(file), file);
        const rr::PixelFrame& frame = art.frames.front();
        if (frame.width != frame.height)
            throw std::runtime_error(file + ": an icon is square, this is " +
                                     std::to_string(frame.width) + "x" +
                                     std::to_string(frame.height));
        for (int i = 3; i < argc; ++i) {
            const int size = Size(argv[i]);
            if (size % frame.width != 0)
                throw std::runtime_error(std::to_string(size) + " is not a multiple of " + file +
                                         "'s " + std::to_string(frame.width) + " pixels");
            rr::sdl::PngFile::Write(frame, size / frame.width,
                                    std::string(argv[2]) + "/" + std::to_string(size) + ".png");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rr_make_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
