#include "platform/sdl/SdlTextLayout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace rr::sdl {
namespace {

struct GlyphSource {
    std::size_t run = 0;    // index into the runs
    std::size_t begin = 0;  // byte offset inside the run's text
    std::size_t end = 0;
};

}  // namespace

SdlTextLayout::SdlTextLayout(std::string fontFile, int fontIndex)
    : fontFile_(std::move(fontFile)), fontIndex_(fontIndex) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
}

SdlTextLayout::~SdlTextLayout() {
    for (Font& font : fonts_)
        TTF_CloseFont(font.font);
    TTF_Quit();
}

TTF_Font* SdlTextLayout::FontFor(float size, bool bold) {
    const int pixels = std::clamp(static_cast<int>(std::lround(size)), 4, 400);
    for (Font& font : fonts_) {
        if (font.pixels == pixels && font.bold == bold) {
            font.lastUsed = fontUse_;
            return font.font;
        }
    }
    if (fonts_.size() >= kMaxFonts) {
        // The face asked for longest ago, unless the text being laid out holds it already.
        Font* oldest = nullptr;
        for (Font& font : fonts_) {
            if (font.lastUsed != fontUse_ && (oldest == nullptr || font.lastUsed < oldest->lastUsed))
                oldest = &font;
        }
        if (oldest != nullptr && TTF_SetFontSize(oldest->font, pixels) == 0) {
            TTF_SetFontStyle(oldest->font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            oldest->pixels = pixels;
            oldest->bold = bold;
            oldest->lastUsed = fontUse_;
            return oldest->font;
        }
    }
#ifdef __EMSCRIPTEN__
    // On the page every read of a file is a call out to the script's file system, and a glyph
    // takes several: the faces read the font (a small cut) from memory instead.
    if (fontBytes_.empty()) {
        std::ifstream in(fontFile_, std::ios::binary | std::ios::ate);
        const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        fontBytes_.resize(static_cast<std::size_t>(std::max<std::streamoff>(length, 0)));
        in.seekg(0);
        if (length <= 0 || !in.read(fontBytes_.data(), length)) {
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
    fonts_.push_back(Font{pixels, bold, font, fontUse_});
    return font;
}

bool SdlTextLayout::LayOut(std::string_view markup, const Color& color, float size,
                           float sizeScale, int wrapWidth, LaidOutText& out) {
    ++fontUse_;
    out.lines.clear();
    out.width = 0;
    out.height = 0;
    out.textHeight = 0;
    out.fitWidth = 0;
    out.brokeWord = false;
    Color base = color;
    base.a = 1.0f;
    RichText::Parse(markup, base, size, sizeScale, out.runs);

    // Every glyph with its run, advance and bytes.
    glyphs_.clear();
    std::vector<GlyphSource> sources;
    out.runFonts.assign(out.runs.size(), nullptr);
    for (std::size_t r = 0; r < out.runs.size(); ++r) {
        TTF_Font* font = FontFor(out.runs[r].size, out.runs[r].bold);
        out.runFonts[r] = font;
        TextWrap::Decode(out.runs[r].text, codes_, offsets_);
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
        return false;
    TextWrap::Lines(glyphs_, static_cast<float>(wrapWidth), lineStarts_);
    const auto latin = [](char32_t c) {
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
               (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    };
    for (std::size_t l = 1; l < lineStarts_.size(); ++l) {
        const std::size_t at = lineStarts_[l];
        if (at > 0 && latin(glyphs_[at - 1].code) && latin(glyphs_[at].code))
            out.brokeWord = true;
    }

    // Each line: segments of one run, measured by the font so kerning and spacing are exact.
    std::vector<TextLine>& lines = out.lines;
    lines.resize(lineStarts_.size());
    const int baseLineHeight = TTF_FontLineSkip(FontFor(size, false));
    for (std::size_t l = 0; l < lineStarts_.size(); ++l) {
        const std::size_t begin = lineStarts_[l];
        const std::size_t end = l + 1 < lineStarts_.size() ? lineStarts_[l + 1] : glyphs_.size();
        TextLine& line = lines[l];
        for (std::size_t g = begin; g < end; ++g) {
            if (glyphs_[g].code == '\n')
                continue;
            const GlyphSource& src = sources[g];
            if (line.segments.empty() || line.segments.back().run != src.run ||
                (g > begin && glyphs_[g - 1].code == '\n')) {
                line.segments.push_back(TextSegment{src.run, {}, 0, 0});
            }
            line.segments.back().text.append(
                out.runs[src.run].text.substr(src.begin, src.end - src.begin));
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
        for (TextSegment& segment : line.segments) {
            TTF_Font* font = out.runFonts[segment.run];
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
        int fitWidth = line.width;
        std::size_t last = end;
        while (last > begin && (glyphs_[last - 1].code == '\n' || glyphs_[last - 1].code == ' '))
            --last;
        if (wrapWidth > 0 && fitWidth > wrapWidth && last > begin &&
            TextWrap::Hangs(glyphs_[last - 1].code))
            fitWidth -= static_cast<int>(glyphs_[last - 1].advance);
        out.fitWidth = std::max(out.fitWidth, fitWidth);
    }
    // The box holds every line and the glyphs that hang below the last one (a font's
    // descenders may reach past its line skip).
    int inkBottom = 0;
    for (const TextLine& line : lines) {
        out.width = std::max(out.width, line.width);
        for (const TextSegment& segment : line.segments) {
            const int drop = line.ascent - TTF_FontAscent(out.runFonts[segment.run]);
            inkBottom = std::max(inkBottom, out.height + drop + segment.inkHeight);
        }
        out.height += line.height;
    }
    out.height = std::max(out.height, inkBottom);
    if (!lines.empty()) {
        int lastSize = 0;
        for (const TextSegment& segment : lines.back().segments)
            lastSize = std::max(lastSize, static_cast<int>(std::lround(out.runs[segment.run].size)));
        if (lastSize == 0)
            lastSize = static_cast<int>(std::lround(size));
        out.textHeight = out.height - lines.back().height + lastSize;
        out.textHeight = std::min(out.textHeight, out.height);
    }
    return out.width > 0 && out.height > 0;
}

float SdlTextLayout::FitScale(std::string_view markup, float size, float sizeScale, bool wrap,
                              float width, float height) {
    // Half a pixel of slack: the drawn box is rounded to whole pixels.
    const auto fits = [&](float factor) {
        const int wrapWidth = wrap ? static_cast<int>(std::floor(width)) : 0;
        if (!LayOut(markup, Color{}, size * factor, sizeScale * factor, wrapWidth, scratch_))
            return true;
        return scratch_.fitWidth <= width + 0.5f && scratch_.textHeight <= height + 0.5f &&
               !scratch_.brokeWord;
    };
    if (fits(1.0f))
        return 1.0f;
    // Fonts come in whole pixels, so steps of a few percent meet every size worth trying.
    float factor = 1.0f;
    while (factor * 0.95f >= MinShrink) {
        factor *= 0.95f;
        if (fits(factor))
            return factor;
    }
    return MinShrink;
}

}  // namespace rr::sdl
