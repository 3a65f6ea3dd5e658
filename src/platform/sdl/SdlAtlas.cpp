/*
 * Places pieces of surfaces on shared texture pages and falls back to one texture per piece. Add
 * looks for room in the existing pages, then in new ones, then in what the reclaim hook frees;
 * only a placed piece is padded in scratch_ and uploaded. The page number in the returned slot
 * tells Remove how to undo the placement. Each page pairs a texture with a packer that tracks
 * which of its rectangles are taken.
 */
#include "platform/sdl/SdlAtlas.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/sdl/ShelfPacker.hpp"

namespace rr::sdl {
namespace {

// Pixels added on each side of a piece, so a padded piece is 2 wider and 2 taller.
constexpr int kBorder = 1;

// The surface in the pages' format, converted only when it is not already.
class Argb {
public:
    // The surface stays locked for this object's lifetime and must outlive it, since it is
    // borrowed unless a conversion was needed.
    explicit Argb(SDL_Surface* surface) : surface_(surface) {
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            converted_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (converted_ == nullptr)
                throw std::runtime_error(std::string("atlas: ") + SDL_GetError());
            surface_ = converted_;
        }
        // Some surfaces, such as RLE ones, have valid pixels only while locked.
        if (SDL_MUSTLOCK(surface_))
            SDL_LockSurface(surface_);
    }
    ~Argb() {
        if (SDL_MUSTLOCK(surface_))
            SDL_UnlockSurface(surface_);
        if (converted_ != nullptr)
            SDL_FreeSurface(converted_);
    }
    Argb(const Argb&) = delete;
    Argb& operator=(const Argb&) = delete;

    // The pitch counts bytes, so the step is made on a byte pointer before the cast to 32-bit
    // pixels.
    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface_->pixels) +
            static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    }

private:
    SDL_Surface* surface_;
    SDL_Surface* converted_ = nullptr;
};

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        throw std::runtime_error("atlas: texture " + std::to_string(w) + "x" + std::to_string(h) +
                                 ": " + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

// Asking for 4096 on a renderer limited to 2048 gives 2048. A reported limit of 0 is taken as no
// limit, and a negative maxPages becomes 0.
SdlAtlas::SdlAtlas(SDL_Renderer* renderer, int pageSize, int maxPages)
    : renderer_(renderer), pageSize_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 0)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0)
            pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0)
            pageSize_ = std::min(pageSize_, info.max_texture_height);
    }
}

// Only pages are destroyed here. A texture made for a single piece is known only through its slot
// and goes through Remove.
SdlAtlas::~SdlAtlas() {
    for (Page& page : pages_)
        SDL_DestroyTexture(page.texture);
}

bool SdlAtlas::AddPage() {
    if (static_cast<int>(pages_.size()) >= maxPages_)
        return false;
    Page page;
    page.texture = MakeTexture(renderer_, pageSize_, pageSize_);
    page.packer = std::make_unique<ShelfPacker>(pageSize_, pageSize_);
    pages_.push_back(std::move(page));
    return true;
}

// The first page with room wins. A 10x6 piece asks for 12x8; if the packer answers (0, 0), the
// slot is 10x6 at (1, 1), inside its border.
bool SdlAtlas::TryPages(int w, int h, AtlasSlot& slot) {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (const auto rect = pages_[p].packer->Allocate(w + 2 * kBorder, h + 2 * kBorder)) {
            slot = AtlasSlot{pages_[p].texture,  rect->x + kBorder, rect->y + kBorder, w, h,
                             static_cast<int>(p)};
            return true;
        }
    }
    return false;
}

AtlasSlot SdlAtlas::Add(SDL_Surface* surface, int x, int y, int w, int h) {
    // Pages are square, so the longer padded side alone decides whether a piece can ever fit.
    const int padded = std::max(w, h) + 2 * kBorder;
    AtlasSlot slot;
    bool placed = false;
    if (padded <= pageSize_ && maxPages_ > 0) {
        placed = TryPages(w, h, slot);
        // New pages come before reclaiming, so nothing is evicted while the page limit leaves
        // room. Each reclaim is followed by a new try, because the freed room may still be too
        // small; the loop ends when the hook returns false.
        while (!placed && AddPage())
            placed = TryPages(w, h, slot);
        while (!placed && reclaim_ && reclaim_())
            placed = TryPages(w, h, slot);
    }
    if (!placed)
        return OwnTexture(surface, x, y, w, h);

    const Argb source(surface);
    const int pw = w + 2 * kBorder;
    const int ph = h + 2 * kBorder;
    scratch_.resize(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph));
    for (int row = 0; row < ph; ++row) {
        // The border rows repeat the nearest real row. With h = 6, row 0 reads source row 0 and
        // row 7 reads source row 5.
        const int sy = y + std::clamp(row - kBorder, 0, h - 1);
        const std::uint32_t* in = source.Row(sy) + x;
        std::uint32_t* out = scratch_.data() + static_cast<std::ptrdiff_t>(row) * pw;
        std::fill_n(out, kBorder, in[0]);
        std::memcpy(out + kBorder, in, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
        std::fill_n(out + kBorder + w, kBorder, in[w - 1]);
    }
    // The renderer sends what it has queued with this page before the update lands, so a slot
    // reused within a frame never changes what was already drawn from it.
    const SDL_Rect area{slot.x - kBorder, slot.y - kBorder, pw, ph};
    if (beforeUpload_)
        beforeUpload_();
    if (SDL_UpdateTexture(slot.texture, &area, scratch_.data(), pw * 4) != 0) {
        const std::string error = SDL_GetError();
        // The caller never gets this slot, so its room is returned here or it would stay taken.
        // The error text is copied first, before other calls can change it.
        pages_[static_cast<std::size_t>(slot.page)].packer->Free(
            PackedRect{area.x, area.y, area.w, area.h});
        throw std::runtime_error("atlas: upload: " + error);
    }
    ++uploads_;
    return slot;
}

AtlasSlot SdlAtlas::OwnTexture(SDL_Surface* surface, int x, int y, int w, int h) {
    // A view of the part, handed to SDL as a whole surface so that it picks the texture format
    // it would for a picture loaded on its own. A view cannot carry a palette.
    SDL_Surface* converted = nullptr;
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted == nullptr)
            throw std::runtime_error(std::string("atlas: ") + SDL_GetError());
        surface = converted;
    }
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<std::uint8_t*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(y) * surface->pitch + static_cast<std::ptrdiff_t>(x) * bpp,
        w, h, surface->format->BitsPerPixel, surface->pitch, surface->format->format);
    SDL_Texture* texture = nullptr;
    if (part != nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer_, part);
        // The view does not own its pixels and the texture has its own copy, so the view can go
        // while the surface is still locked.
        SDL_FreeSurface(part);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // This is null unless a palette had to be converted, and SDL_FreeSurface ignores null.
    SDL_FreeSurface(converted);
    if (texture == nullptr)
        throw std::runtime_error(std::string("atlas: texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    ++uploads_;
    ++ownTextures_;
    return AtlasSlot{texture, 0, 0, w, h, -1};
}

// Rebuilds the padded rectangle that the packer handed out, so the slot must come back unchanged.
// A page's texture is kept, even when its last piece leaves.
void SdlAtlas::Remove(const AtlasSlot& slot) {
    if (slot.texture == nullptr)
        return;
    if (slot.page < 0) {
        SDL_DestroyTexture(slot.texture);
        --ownTextures_;
        return;
    }
    pages_[static_cast<std::size_t>(slot.page)].packer->Free(
        PackedRect{slot.x - kBorder, slot.y - kBorder, slot.w + 2 * kBorder, slot.h + 2 * kBorder});
}

}  // namespace rr::sdl
