#pragma once

// Shared textures ("pages") that many small pictures and text lines are copied into, so that a
// frame draws from one or two textures and the renderer can batch its quads instead of
// switching texture for every label and sprite sheet. Each piece gets a one-pixel border that
// repeats its edge, so nearest-neighbour sampling at a scaled quad's edge reads the piece's own
// edge, as it would from a texture of its own. A piece too large for a page, or one that finds
// no room once the owner's reclaim hook has freed what it can, gets a texture of its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace rr::sdl {

class ShelfPacker;

struct AtlasSlot {
    SDL_Texture* texture = nullptr;  // null: no slot
    int x = 0, y = 0, w = 0, h = 0;  // the piece inside the texture
    int page = -1;                   // -1: a texture of its own
};

class SdlAtlas {
public:
    // `pageSize` is clamped to what the renderer can hold; maxPages 0 gives every piece a
    // texture of its own (as if there were no atlas). Pages are made when first needed.
    SdlAtlas(SDL_Renderer* renderer, int pageSize, int maxPages);
    ~SdlAtlas();
    SdlAtlas(const SdlAtlas&) = delete;
    SdlAtlas& operator=(const SdlAtlas&) = delete;

    // Copies `part` of `surface` (any pixel format) into a slot. Throws std::runtime_error when
    // the renderer fails. Precondition: `part` lies inside the surface and is not empty.
    AtlasSlot Add(SDL_Surface* surface, int x, int y, int w, int h);
    // Gives the slot's room back (or destroys its own texture). Ignores an empty slot.
    void Remove(const AtlasSlot& slot);

    // Called when no page has room for a piece: frees some slots and returns true, or returns
    // false when it has nothing left to give. It must not free slots drawn in this frame.
    void SetReclaim(std::function<bool()> reclaim) { reclaim_ = std::move(reclaim); }
    // Called before a page's pixels change, so that quads drawn from it but not yet handed to
    // the renderer can be sent while they still show what they were drawn with.
    void SetBeforeUpload(std::function<void()> hook) { beforeUpload_ = std::move(hook); }

    int Pages() const { return static_cast<int>(pages_.size()); }
    int OwnTextures() const { return ownTextures_; }
    std::uint64_t Uploads() const { return uploads_; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        std::unique_ptr<ShelfPacker> packer;
    };
    bool TryPages(int w, int h, AtlasSlot& slot);
    bool AddPage();
    AtlasSlot OwnTexture(SDL_Surface* surface, int x, int y, int w, int h);

    SDL_Renderer* renderer_;
    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    std::function<bool()> reclaim_;
    std::function<void()> beforeUpload_;
    int ownTextures_ = 0;
    std::uint64_t uploads_ = 0;
    std::vector<std::uint32_t> scratch_;  // the padded piece, kept for capacity
};

}  // namespace rr::sdl
