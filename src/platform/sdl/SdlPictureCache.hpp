#pragma once

// Pictures as textures: the frames of each file under assets/ (".px" pixel art, else ".png") are
// copied into the shared atlas the first time one of them is drawn, and kept; they are scaled
// nearest-neighbour. A PNG holds square frames side by side (as wide as it is tall each), or is
// one frame when it is not a whole number of squares wide.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/DrawList.hpp"

struct SDL_Texture;
struct SDL_Surface;

namespace rr::sdl {

class SdlAtlas;
struct AtlasSlot;

struct Picture {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // the frame inside the texture
    int slice = 0;                   // nine-slice border in source pixels, 0 for none
    // Which parts have no pixel that lets anything through, so they can be drawn without
    // blending: bit 9 the whole frame, bits 0..8 the nine-slice pieces row by row from the top
    // left (only with a slice).
    std::uint16_t opaque = 0;
    static constexpr std::uint16_t kWhole = 1u << 9;
    bool Opaque() const { return (opaque & kWhole) != 0; }
    bool OpaquePiece(int row, int col) const { return (opaque & (1u << (row * 3 + col))) != 0; }
};

class SdlPictureCache {
public:
    // `atlas` must outlive the cache.
    SdlPictureCache(SdlAtlas& atlas, std::string assetsDir);
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    // Precondition: id is not 0. Throws std::runtime_error naming the reference when the file is
    // missing or malformed or has no such frame, or the name is not a path inside the assets.
    const Picture& Get(PictureId id);
    // The same frame mirrored left to right, added to the atlas the first time it is asked for:
    // SDL's software renderer flips a copy through temporary surfaces of the drawn size, which
    // costs more than the copy itself for a wide strip of scenery.
    const Picture& Mirrored(PictureId id);

private:
    struct File {
        std::vector<Picture> frames;
    };
    // A file's frames side by side in one surface of the textures' format (owned by `sheet`).
    struct Sheet;
    void LoadSheet(const std::string& name, Sheet& sheet);
    const File& Load(const std::string& name);
    // The file and frame a reference names.
    static std::pair<std::string, int> Split(const std::string& reference);
    // Copies one frame of `sheet` into the atlas; the cache frees it on destruction.
    Picture AddFrame(SDL_Surface* sheet, int x, int w, int h, int slice);

    SdlAtlas& atlas_;
    std::string assetsDir_;
    std::vector<Picture> byId_;  // indexed by PictureId::value; texture null = not resolved yet
    std::vector<Picture> mirrored_;  // likewise, mirrored
    std::unordered_map<std::string, File> files_;
    std::vector<AtlasSlot> slots_;
};

}  // namespace rr::sdl
