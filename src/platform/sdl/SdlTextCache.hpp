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
#include "platform/sdl/SdlTextLayout.hpp"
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
    // The factor a label marked to shrink is drawn at in a `width` x `height` rectangle
    // (SdlTextLayout::FitScale), kept while it is asked for.
    float FitScale(std::string_view markup, float size, float sizeScale, bool wrap, float width,
                   float height);
    // Call once a frame after drawing: frees entries unused for `keepFrames` frames.
    void EndFrame();

    std::size_t Entries() const { return entries_.size(); }
    std::uint64_t Renders() const { return renders_; }
    int FontsOpen() const { return layout_.FontsOpen(); }
    static constexpr std::size_t kMaxFonts = SdlTextLayout::kMaxFonts;

private:
    struct Entry {
        TextTexture text;
        AtlasSlot slot;
        std::uint64_t lastUsed = 0;
    };
    struct Fit {
        float factor = 1.0f;
        std::uint64_t lastUsed = 0;
    };

    // The lines laid out on a new surface, or null when nothing shows.
    SDL_Surface* Render(std::string_view markup, const Color& color, float size, float sizeScale,
                        int wrapWidth, TextHAlign align);
    // Frees the entry drawn longest ago that was not drawn in this frame; false if none.
    bool ReclaimOne();

    SdlAtlas& atlas_;
    SdlTextLayout layout_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Fit> fits_;
    std::string key_;  // reused so a lookup does not allocate
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
    // A typed message is a new label every frame and each step is seen once: kept for 90
    // frames, a story's steps filled every page of the atlas (5 MB over a game). A label off
    // screen for a tenth of a second is rendered again when it comes back.
    static constexpr std::uint64_t keepFrames = 6;
    LaidOutText laidOut_;  // scratch, kept for capacity
};

}  // namespace rr::sdl
