#include "platform/sdl/SdlTextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace rr::sdl {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Appends the raw four bytes. The fixed width means that neighbouring numbers in a key cannot run
// into each other.
void AppendNumber(std::string& key, std::uint32_t v) {
    char buffer[4];
    std::memcpy(buffer, &v, sizeof v);
    key.append(buffer, sizeof buffer);
}

// Draws `src` over `dst` at (x, y), both straight-alpha ARGB8888: lines of a label overlap where
// one line's descenders reach into the next one's box, so neither may erase the other.
void BlitOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y) {
    // Clips the source rectangle to the target: at x = -3 the first three source columns are
    // skipped, and a source reaching past the right edge stops at dst.w - x.
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(src.w, dst.w - x);
    const int y1 = std::min(src.h, dst.h - y);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(src.pixels) + static_cast<std::ptrdiff_t>(sy) * src.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) +
                                             static_cast<std::ptrdiff_t>(sy + y) * dst.pitch);
        for (int sx = x0; sx < x1; ++sx) {
            const Uint32 s = from[sx];
            const Uint32 sa = s >> 24;
            if (sa == 0)
                continue;
            Uint32& d = to[sx + x];
            const Uint32 da = d >> 24;
            // An opaque source or an empty target needs no mixing. With sa = 0 skipped above, outA
            // below is at least 1, so the division is defined.
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            // out = s + d * (1 - sa), on alpha-weighted colours, back to straight alpha.
            const Uint32 keep = da * (255 - sa) / 255;
            // Half-opaque white (sa 128) over opaque black (da 255): keep is 127, outA 255, and
            // each channel becomes 255 * 128 / 255 = 128.
            const Uint32 outA = sa + keep;
            Uint32 out = outA << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const Uint32 sc = (s >> shift) & 0xFF;
                const Uint32 dc = (d >> shift) & 0xFF;
                out |= ((sc * sa + dc * keep) / outA) << shift;
            }
            d = out;
        }
    }
}

}  // namespace

SdlTextCache::SdlTextCache(SdlAtlas& atlas, std::string fontFile, int fontIndex)
    : atlas_(atlas), layout_(std::move(fontFile), fontIndex) {
    atlas_.SetReclaim([this] { return ReclaimOne(); });
}

SdlTextCache::~SdlTextCache() {
    atlas_.SetReclaim(nullptr);
    for (auto& [key, entry] : entries_)
        atlas_.Remove(entry.slot);
}

const TextTexture& SdlTextCache::Get(std::string_view markup, const Color& color, float size,
                                     float sizeScale, int wrapWidth, TextHAlign align) {
    // After the markup the key has a fixed tail of 18 bytes (a NUL, four numbers, the alignment),
    // so two different requests cannot build the same key by shifting bytes between fields. A new
    // parameter that affects the picture must be added here too.
    key_.assign(markup);
    key_.push_back('\0');
    AppendNumber(key_, (std::uint32_t{Channel(color.r)} << 16) |
                           (std::uint32_t{Channel(color.g)} << 8) | Channel(color.b));
    // Sizes are told apart to 1/16 pixel: 20 and 20.03 both give 320 and share an entry.
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(size * 16.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(sizeScale * 1024.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::max(wrapWidth, 0)));
    key_.push_back(static_cast<char>(align));
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry entry;
        // A label with nothing to show is stored as well, with a null texture, so it is not laid
        // out again on each lookup.
        if (SDL_Surface* surface = Render(markup, color, size, sizeScale, wrapWidth, align)) {
            try {
                entry.slot = atlas_.Add(surface, 0, 0, surface->w, surface->h);
            } catch (...) {
                SDL_FreeSurface(surface);
                throw;
            }
            SDL_FreeSurface(surface);
            entry.text = TextTexture{entry.slot.texture, entry.slot.x, entry.slot.y, entry.slot.w,
                                     entry.slot.h};
        }
        // Inserted only after Add has returned, so a reclaim during Add never meets a half-filled
        // entry.
        it = entries_.emplace(key_, entry).first;
    }
    // The stamp also protects the picture from ReclaimOne for the rest of this frame.
    it->second.lastUsed = frame_;
    return it->second.text;
}

float SdlTextCache::FitScale(std::string_view markup, float size, float sizeScale, bool wrap,
                             float width, float height) {
    key_.assign(markup);
    key_.push_back('\0');
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(size * 16.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(sizeScale * 1024.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(std::max(width, 0.0f) * 4.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(std::max(height, 0.0f) * 4.0f)));
    key_.push_back(wrap ? '\1' : '\0');
    auto it = fits_.find(key_);
    if (it == fits_.end()) {
        const float factor = layout_.FitScale(markup, size, sizeScale, wrap, width, height);
        it = fits_.emplace(key_, Fit{factor, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.factor;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    if (frame_ % 3 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            atlas_.Remove(it->second.slot);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fits_.begin(); it != fits_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames)
            it = fits_.erase(it);
        else
            ++it;
    }
}

bool SdlTextCache::ReclaimOne() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Entry& entry = it->second;
        // Entries without a page hold no atlas room, so dropping them would gain nothing. Those
        // stamped with this frame may still be waiting to be drawn from the atlas.
        if (entry.slot.page < 0 || entry.lastUsed >= frame_)
            continue;
        if (oldest == entries_.end() || entry.lastUsed < oldest->second.lastUsed)
            oldest = it;
    }
    if (oldest == entries_.end())
        return false;
    atlas_.Remove(oldest->second.slot);
    entries_.erase(oldest);
    return true;
}

SDL_Surface* SdlTextCache::Render(std::string_view markup, const Color& color, float size,
                                  float sizeScale, int wrapWidth, TextHAlign align) {
    ++renders_;
    if (!layout_.LayOut(markup, color, size, sizeScale, wrapWidth, laidOut_))
        return nullptr;
    const std::vector<TextLine>& lines = laidOut_.lines;
    const int width = laidOut_.width;
    const int height = laidOut_.height;

    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr)
        throw std::runtime_error(std::string("text surface: ") + SDL_GetError());
    SDL_FillRect(target, nullptr, 0);
    int top = 0;
    for (const TextLine& line : lines) {
        int left = 0;
        if (align == TextHAlign::Center)
            left = (width - line.width) / 2;
        if (align == TextHAlign::Right)
            left = width - line.width;
        for (const TextSegment& segment : line.segments) {
            const RichTextRun& run = laidOut_.runs[segment.run];
            // An unseen run (the rest of a word being typed) takes its room and draws nothing:
            // the font library would draw it opaque.
            if (run.color.a <= 0.0f)
                continue;
            TTF_Font* font = laidOut_.runFonts[segment.run];
            const SDL_Color fg{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b),
                               Channel(run.color.a)};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, segment.text.c_str(), fg);
            if (glyphs == nullptr)
                continue;  // only blanks: nothing to draw
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb != nullptr) {
                SDL_LockSurface(argb);
                SDL_LockSurface(target);
                BlitOver(*argb, *target, left + segment.x,
                         top + line.ascent - TTF_FontAscent(font));
                SDL_UnlockSurface(target);
                SDL_UnlockSurface(argb);
                if (argb != glyphs)
                    SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
        top += line.height;
    }
    return target;
}

}  // namespace rr::sdl
