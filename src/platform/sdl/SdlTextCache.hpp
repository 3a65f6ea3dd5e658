#pragma once

// Turns labels (UTF-8 with rich-text markup) into pictures in the shared atlas and keeps them
// while they are drawn, so a label that does not change costs one lookup a frame and no
// rendering, and labels drawn together come from one texture. Entries not drawn for a while are
// freed, and when the atlas is full the ones drawn longest ago give up their room first. Fonts
// are opened lazily, one per pixel size and weight actually used.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/media/TextWrap.hpp"
#include "platform/sdl/SdlAtlas.hpp"
#include "platform/text/RichText.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rr::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for a label with no visible glyphs
    int x = 0;                       // where the text lies inside the texture
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class TextHAlign : std::uint8_t { Left, Center, Right };

class SdlTextCache {
public:
    // Opens nothing yet; throws std::runtime_error if the font file cannot be opened at its
    // first use, or has no kana (it would draw boxes). Places its pictures in `atlas`, which
    // must outlive it, and becomes the atlas's reclaim hook.
    SdlTextCache(SdlAtlas& atlas, std::string fontFile, int fontIndex);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The picture of `markup` in `color` (its alpha is not part of the picture: apply it when
    // drawing), `size` pixels, lines wrapped at `wrapWidth` pixels (0: only at '\n'). Valid
    // until the next Get or EndFrame.
    const TextTexture& Get(std::string_view markup, const Color& color, float size, float sizeScale,
                           int wrapWidth, TextHAlign align);
    // Call once a frame after drawing: frees entries unused for `keepFrames` frames.
    void EndFrame();

    std::size_t Entries() const { return entries_.size(); }
    std::uint64_t Renders() const { return renders_; }
    int FontsOpen() const { return static_cast<int>(fonts_.size()); }

private:
    struct Entry {
        TextTexture text;
        AtlasSlot slot;
        std::uint64_t lastUsed = 0;
    };
    struct Font {
        int pixels = 0;
        bool bold = false;
        TTF_Font* font = nullptr;
    };

    TTF_Font* FontFor(float size, bool bold);
    // The lines laid out on a new surface, or null when nothing shows.
    SDL_Surface* Render(std::string_view markup, const Color& color, float size, float sizeScale,
                        int wrapWidth, TextHAlign align);
    // Frees the entry drawn longest ago that was not drawn in this frame; false if none.
    bool ReclaimOne();

    SdlAtlas& atlas_;
    std::string fontFile_;
    int fontIndex_;
#ifdef __EMSCRIPTEN__
    std::string fontBytes_;  // the font file, read once for every size's face
#endif
    std::vector<Font> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;  // reused so a lookup does not allocate
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    static constexpr std::uint64_t keepFrames = 90;
    // scratch, kept for capacity
    std::vector<RichTextRun> runs_;
    std::vector<char32_t> codes_;
    std::vector<std::size_t> offsets_;
    std::vector<WrapGlyph> glyphs_;
    std::vector<std::size_t> lineStarts_;
};

}  // namespace rr::sdl
