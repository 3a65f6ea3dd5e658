#include "platform/sdl/SdlPictureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/media/PixelArt.hpp"
#include "platform/sdl/SdlAtlas.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/text/TextParsing.hpp"

namespace rr::sdl {
namespace {

// Frees the surface on every way out of a load.
struct SurfaceOwner {
    SDL_Surface* surface = nullptr;
    ~SurfaceOwner() { SDL_FreeSurface(surface); }
};

// Whether every pixel of the rectangle of an ARGB8888 surface is fully opaque.
bool AllOpaque(const SDL_Surface* argb, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = x0; x < x1; ++x) {
            if ((row[x] >> 24) != 255)
                return false;
        }
    }
    return true;
}

std::uint16_t OpaqueParts(const SDL_Surface* rgba, int x, int w, int h, int slice) {
    std::uint16_t parts = AllOpaque(rgba, x, 0, x + w, h) ? Picture::kWhole : 0;
    if (slice <= 0 || slice * 2 >= std::min(w, h))
        return parts;
    const int xs[4] = {x, x + slice, x + w - slice, x + w};
    const int ys[4] = {0, slice, h - slice, h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (AllOpaque(rgba, xs[col], ys[row], xs[col + 1], ys[row + 1]))
                parts = static_cast<std::uint16_t>(parts | (1u << (row * 3 + col)));
        }
    }
    return parts;
}

}  // namespace

SdlPictureCache::SdlPictureCache(SdlAtlas& atlas, std::string assetsDir)
    : atlas_(atlas), assetsDir_(std::move(assetsDir)) {}

SdlPictureCache::~SdlPictureCache() {
    for (const AtlasSlot& slot : slots_)
        atlas_.Remove(slot);
}

Picture SdlPictureCache::AddFrame(SDL_Surface* sheet, int x, int w, int h, int slice) {
    // Opacity is read from ARGB8888 pixels; a PNG of another format is looked at as such.
    SurfaceOwner converted;
    const SDL_Surface* argb = sheet;
    if (sheet->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.surface = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_ARGB8888, 0);
        argb = converted.surface;
    }
    const std::uint16_t opaque = argb != nullptr ? OpaqueParts(argb, x, w, h, slice) : 0;
    slots_.reserve(slots_.size() + 1);  // so that keeping the slot cannot fail after adding it
    const AtlasSlot slot = atlas_.Add(sheet, x, 0, w, h);
    slots_.push_back(slot);
    return Picture{slot.texture, slot.x, slot.y, slot.w, slot.h, slice, opaque};
}

struct SdlPictureCache::Sheet {
    SurfaceOwner owner;
    int w = 0, h = 0, count = 0, slice = 0;
};

std::pair<std::string, int> SdlPictureCache::Split(const std::string& reference) {
    std::string name = reference;
    int frame = 0;
    if (const std::size_t hash = reference.find('#'); hash != std::string::npos) {
        name = reference.substr(0, hash);
        const std::string number = reference.substr(hash + 1);
        if (number.empty() || number.size() > 6 ||
            !std::all_of(number.begin(), number.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            throw std::runtime_error("picture \"" + reference + "\": bad frame number");
        }
        frame = std::stoi(number);
    }
    return {name, frame};
}

const Picture& SdlPictureCache::Get(PictureId id) {
    if (id.value < byId_.size() && byId_[id.value].texture != nullptr)
        return byId_[id.value];
    const std::string& reference = PictureNames::Name(id);
    const auto [name, frame] = Split(reference);
    const File& file = Load(name);
    if (frame >= static_cast<int>(file.frames.size())) {
        throw std::runtime_error("picture \"" + reference + "\": " + name + " has " +
                                 std::to_string(file.frames.size()) + " frames");
    }
    if (byId_.size() <= id.value)
        byId_.resize(id.value + 1);
    byId_[id.value] = file.frames[static_cast<std::size_t>(frame)];
    return byId_[id.value];
}

const Picture& SdlPictureCache::Mirrored(PictureId id) {
    if (id.value < mirrored_.size() && mirrored_[id.value].texture != nullptr)
        return mirrored_[id.value];
    Get(id);  // its errors first
    const auto [name, frame] = Split(PictureNames::Name(id));
    Sheet sheet;
    LoadSheet(name, sheet);
    SurfaceOwner mirror;
    mirror.surface = SDL_CreateRGBSurfaceWithFormat(0, sheet.w, sheet.h, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SurfaceOwner converted;
    const SDL_Surface* from = sheet.owner.surface;
    if (from->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.surface = SDL_ConvertSurfaceFormat(sheet.owner.surface, SDL_PIXELFORMAT_ARGB8888, 0);
        from = converted.surface;
    }
    if (mirror.surface == nullptr || from == nullptr)
        throw std::runtime_error("picture \"" + name + "\": " + SDL_GetError());
    const int x0 = frame * sheet.w;
    for (int y = 0; y < sheet.h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                         y * from->pitch) + x0;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mirror.surface->pixels) +
                                              y * mirror.surface->pitch);
        for (int x = 0; x < sheet.w; ++x)
            out[x] = in[sheet.w - 1 - x];
    }
    const Picture picture = AddFrame(mirror.surface, 0, sheet.w, sheet.h, sheet.slice);
    if (mirrored_.size() <= id.value)
        mirrored_.resize(id.value + 1);
    mirrored_[id.value] = picture;
    return mirrored_[id.value];
}

void SdlPictureCache::LoadSheet(const std::string& name, Sheet& sheet) {
    // Picture names come from content and scene files: they must stay inside the assets.
    try {
        AssetCatalogue::CheckPath(name);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error("picture \"" + name + "\": " + e.what());
    }
    const std::string pxPath = assetsDir_ + "/" + name + ".px";
    const std::string pngPath = assetsDir_ + "/" + name + ".png";
    std::string text;
    if (ReadWholeFile(pxPath, text)) {
        const PixelArtImage image = PixelArt::Parse(text, pxPath);
        const int w = image.frames.front().width;
        const int h = image.frames.front().height;
        const int count = static_cast<int>(image.frames.size());
        // In the textures' own format, so that the atlas copies it as it is: a conversion goes
        // through SDL's slow general blitter where the specialised ones are left out (the web).
        sheet.owner.surface =
            SDL_CreateRGBSurfaceWithFormat(0, w * count, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (sheet.owner.surface == nullptr)
            throw std::runtime_error(pxPath + ": " + SDL_GetError());
        for (int f = 0; f < count; ++f) {
            const PixelFrame& source = image.frames[static_cast<std::size_t>(f)];
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet.owner.surface->pixels) +
                                                      y * sheet.owner.surface->pitch) +
                            f * w;
                const std::uint8_t* rgba = source.rgba.data() + static_cast<std::size_t>(y * w * 4);
                for (int x = 0; x < w; ++x, rgba += 4) {
                    row[x] = static_cast<Uint32>(rgba[3]) << 24 | static_cast<Uint32>(rgba[0]) << 16 |
                             static_cast<Uint32>(rgba[1]) << 8 | static_cast<Uint32>(rgba[2]);
                }
            }
        }
        sheet.w = w;
        sheet.h = h;
        sheet.count = count;
        sheet.slice = image.slice;
        return;
    }
    sheet.owner.surface = IMG_Load(pngPath.c_str());
    if (sheet.owner.surface == nullptr)
        throw std::runtime_error("picture \"" + name + "\": no " + pxPath + " or " + pngPath);
    const int h = sheet.owner.surface->h;
    const int count = (h > 0 && sheet.owner.surface->w % h == 0) ? sheet.owner.surface->w / h : 1;
    const int w = count == 1 ? sheet.owner.surface->w : h;
    if (w <= 0 || h <= 0)
        throw std::runtime_error("picture \"" + name + "\": " + pngPath + " is empty");
    sheet.w = w;
    sheet.h = h;
    sheet.count = count;
}

const SdlPictureCache::File& SdlPictureCache::Load(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end())
        return it->second;
    Sheet sheet;
    LoadSheet(name, sheet);
    File file;
    for (int f = 0; f < sheet.count; ++f)
        file.frames.push_back(AddFrame(sheet.owner.surface, f * sheet.w, sheet.w, sheet.h, sheet.slice));
    return files_.emplace(name, std::move(file)).first->second;
}

}  // namespace rr::sdl
