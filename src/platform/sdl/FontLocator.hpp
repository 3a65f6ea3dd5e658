#pragma once

// Finds the Japanese-capable font the labels are drawn with.

#include <string>

namespace rr::sdl {

struct FontChoice {
    std::string file;
    int index = 0;  // face index inside a collection (.ttc)
};

class FontLocator {
public:
    // `overrideFile` (a --font flag) wins, then the RR_FONT environment variable, then
    // fontconfig's best match for ":lang=ja". Throws std::runtime_error when none is found.
    static FontChoice Locate(const std::string& overrideFile);
};

}  // namespace rr::sdl
