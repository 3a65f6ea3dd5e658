#include "platform/sdl/SdlTextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#ifdef __EMSCRIPTEN__
#include <fstream>
#endif

namespace rr::sdl {
namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void AppendNumber(std::string& key, std::uint32_t v) {
    char buffer[4];
    std::memcpy(buffer, &v, sizeof v);
    key.append(buffer, sizeof buffer);
}

// Draws `src` over `dst` at (x, y), both straight-alpha ARGB8888: lines of a label overlap where
// one line's descenders reach into the next one's box, so neither may erase the other.
void BlitOver(const SDL_Surface& src, SDL_Surface& dst, int x, int y) {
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
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            // out = s + d * (1 - sa), on alpha-weighted colours, back to straight alpha.
            const Uint32 keep = da * (255 - sa) / 255;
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

struct GlyphSource {
    std::size_t run = 0;    // index into the runs
    std::size_t begin = 0;  // byte offset inside the run's text
    std::size_t end = 0;
};

}  // namespace

SdlTextCache::SdlTextCache(SdlAtlas& atlas, std::string fontFile, int fontIndex)
    : atlas_(atlas), fontFile_(std::move(fontFile)), fontIndex_(fontIndex) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    atlas_.SetReclaim([this] { return ReclaimOne(); });
}

SdlTextCache::~SdlTextCache() {
    atlas_.SetReclaim(nullptr);
    for (auto& [key, entry] : entries_)
        atlas_.Remove(entry.slot);
    for (Font& font : fonts_)
        TTF_CloseFont(font.font);
    TTF_Quit();
}

TTF_Font* SdlTextCache::FontFor(float size, bool bold) {
    const int pixels = std::clamp(static_cast<int>(std::lround(size)), 4, 400);
    for (const Font& font : fonts_) {
        if (font.pixels == pixels && font.bold == bold)
            return font.font;
    }
#ifdef __EMSCRIPTEN__
    // On the page every read of a file is a call out to the script's file system, and a glyph
    // takes several: the faces read the font (a small cut) from memory instead.
    if (fontBytes_.empty()) {
        std::ifstream in(fontFile_, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        fontBytes_.resize(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
        in.seekg(0);
        if (size <= 0 || !in.read(fontBytes_.data(), size)) {
            fontBytes_.clear();
            throw std::runtime_error("font " + fontFile_ + ": cannot be read");
        }
    }
    TTF_Font* font = TTF_OpenFontIndexRW(
        SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, pixels,
        fontIndex_);
#else
    TTF_Font* font = TTF_OpenFontIndex(fontFile_.c_str(), pixels, fontIndex_);
#endif
    if (font == nullptr) {
        throw std::runtime_error("font " + fontFile_ + ": " + TTF_GetError());
    }
    if (fonts_.empty() && !TTF_GlyphIsProvided32(font, U'あ')) {
        TTF_CloseFont(font);
        throw std::runtime_error("font " + fontFile_ + " has no Japanese glyphs (no kana)");
    }
    if (bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
#ifdef __EMSCRIPTEN__
    // The light hinting's auto-fitter measures every new face (one a size) and every glyph,
    // the most of a new label's cost on a phone's page; at the page's sizes (a phone's screen
    // in device pixels) unhinted glyphs look the same.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
#else
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
#endif
    fonts_.push_back(Font{pixels, bold, font});
    return font;
}

const TextTexture& SdlTextCache::Get(std::string_view markup, const Color& color, float size,
                                     float sizeScale, int wrapWidth, TextHAlign align) {
    key_.assign(markup);
    key_.push_back('\0');
    AppendNumber(key_, (std::uint32_t{Channel(color.r)} << 16) |
                           (std::uint32_t{Channel(color.g)} << 8) | Channel(color.b));
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(size * 16.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::lround(sizeScale * 1024.0f)));
    AppendNumber(key_, static_cast<std::uint32_t>(std::max(wrapWidth, 0)));
    key_.push_back(static_cast<char>(align));
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry entry;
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
        it = entries_.emplace(key_, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            atlas_.Remove(it->second.slot);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlTextCache::ReclaimOne() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Entry& entry = it->second;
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
    Color base = color;
    base.a = 1.0f;
    RichText::Parse(markup, base, size, sizeScale, runs_);

    // Every glyph with its run, advance and bytes.
    glyphs_.clear();
    std::vector<GlyphSource> sources;
    std::vector<TTF_Font*> runFonts(runs_.size());
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        TTF_Font* font = FontFor(runs_[r].size, runs_[r].bold);
        runFonts[r] = font;
        TextWrap::Decode(runs_[r].text, codes_, offsets_);
        for (std::size_t i = 0; i < codes_.size(); ++i) {
            int advance = 0;
            const char32_t code = codes_[i];
            if (code == '\n' ||
                TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
                advance = 0;
            }
            glyphs_.push_back(WrapGlyph{code, static_cast<float>(advance)});
            sources.push_back(GlyphSource{r, offsets_[i], offsets_[i + 1]});
        }
    }
    if (glyphs_.empty())
        return nullptr;
    TextWrap::Lines(glyphs_, static_cast<float>(wrapWidth), lineStarts_);

    // Each line: segments of one run, measured by the font so kerning and spacing are exact.
    struct Segment {
        std::size_t run;
        std::string text;
        int x = 0;
        int width = 0;
        int inkHeight = 0;  // the rendered glyphs' height, which may exceed the line's skip
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    std::vector<Line> lines(lineStarts_.size());
    const int baseLineHeight = TTF_FontLineSkip(FontFor(size, false));
    for (std::size_t l = 0; l < lineStarts_.size(); ++l) {
        const std::size_t begin = lineStarts_[l];
        const std::size_t end = l + 1 < lineStarts_.size() ? lineStarts_[l + 1] : glyphs_.size();
        Line& line = lines[l];
        for (std::size_t g = begin; g < end; ++g) {
            if (glyphs_[g].code == '\n')
                continue;
            const GlyphSource& src = sources[g];
            if (line.segments.empty() || line.segments.back().run != src.run ||
                (g > begin && glyphs_[g - 1].code == '\n')) {
                line.segments.push_back(Segment{src.run, {}, 0, 0});
            }
            line.segments.back().text.append(
                runs_[src.run].text.substr(src.begin, src.end - src.begin));
        }
        // A space a line broke at takes no room.
        while (!line.segments.empty()) {
            std::string& t = line.segments.back().text;
            while (!t.empty() && t.back() == ' ')
                t.pop_back();
            if (!t.empty())
                break;
            line.segments.pop_back();
        }
        int x = 0;
        for (Segment& segment : line.segments) {
            TTF_Font* font = runFonts[segment.run];
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(font, segment.text.c_str(), &w, &h);
            segment.x = x;
            segment.width = w;
            segment.inkHeight = h;
            x += w;
            line.ascent = std::max(line.ascent, TTF_FontAscent(font));
            line.height = std::max(line.height, TTF_FontLineSkip(font));
        }
        line.width = x;
        if (line.height == 0)
            line.height = baseLineHeight;
    }
    // The surface holds every line's box and the glyphs that hang below the last box (a
    // font's descenders may reach past its line skip).
    int width = 0;
    int height = 0;
    int inkBottom = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        for (const Segment& segment : line.segments) {
            const int drop = line.ascent - TTF_FontAscent(runFonts[segment.run]);
            inkBottom = std::max(inkBottom, height + drop + segment.inkHeight);
        }
        height += line.height;
    }
    height = std::max(height, inkBottom);
    if (width == 0 || height == 0)
        return nullptr;

    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr)
        throw std::runtime_error(std::string("text surface: ") + SDL_GetError());
    SDL_FillRect(target, nullptr, 0);
    int top = 0;
    for (const Line& line : lines) {
        int left = 0;
        if (align == TextHAlign::Center)
            left = (width - line.width) / 2;
        if (align == TextHAlign::Right)
            left = width - line.width;
        for (const Segment& segment : line.segments) {
            const RichTextRun& run = runs_[segment.run];
            TTF_Font* font = runFonts[segment.run];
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
