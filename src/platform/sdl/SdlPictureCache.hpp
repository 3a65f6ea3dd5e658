#pragma once

// Pictures as textures: each file under assets/ (".px" pixel art, else ".png") becomes one
// texture holding its frames side by side, loaded the first time one of its frames is drawn and
// scaled nearest-neighbour. A PNG holds square frames side by side (as wide as it is tall each),
// or is one frame when it is not a whole number of squares wide.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace rr::sdl {

struct Picture {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // the frame inside the texture
    int slice = 0;                   // nine-slice border in source pixels, 0 for none
};

class SdlPictureCache {
public:
    SdlPictureCache(SDL_Renderer* renderer, std::string assetsDir);
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    // Precondition: id is not 0. Throws std::runtime_error naming the reference when the file is
    // missing or malformed or has no such frame.
    const Picture& Get(PictureId id);
    int TexturesLoaded() const { return static_cast<int>(textures_.size()); }

private:
    struct File {
        SDL_Texture* texture = nullptr;
        std::vector<Picture> frames;
    };
    const File& Load(const std::string& name);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    std::vector<Picture> byId_;  // indexed by PictureId::value; texture null = not resolved yet
    std::unordered_map<std::string, File> files_;
    std::vector<SDL_Texture*> textures_;
};

}  // namespace rr::sdl
