#pragma once

// Textured quads gathered into one SDL_RenderGeometry call per run of quads that share a
// texture, instead of one SDL_RenderCopy each: on a GPU renderer (or Mesa's software GL) each
// copy is a draw of its own, and their fixed cost dominates a frame of a few hundred sprites.
// Without batching (SDL's software renderer, whose blits are exact and which gains nothing from
// fewer calls) every quad is an ordinary copy with the texture's colour and alpha modulation.
//
// Quads are only handed to SDL at Flush: call it before anything else draws or changes the
// render state (fills, clip rectangles, reading pixels, presenting), and before a texture that
// queued quads use is updated.

#include <cstdint>
#include <vector>

#include <SDL_render.h>

namespace rr::sdl {

class SdlQuadBatch {
public:
    SdlQuadBatch(SDL_Renderer* renderer, bool batch);

    // Draws `src` of `texture` into `dst`, its colours multiplied by `color`, mirrored left to
    // right when `flipX`. `opaque` says every pixel of `src` is fully opaque: with an opaque
    // `color` too it is copied without blending, which gives the same pixels for less work
    // (no read of what lies beneath). A small opaque quad rides along in a blended run instead:
    // a draw call of its own would cost more than blending its few pixels.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color,
              bool flipX, bool opaque = false);
    void Flush();

    // Calls made to SDL to draw quads so far.
    std::uint64_t DrawCalls() const { return drawCalls_; }
    // Destination pixels of the quads drawn with blending so far (as given, before clipping).
    double BlendedPixels() const { return blendedPixels_; }

    // The largest opaque quad, in destination pixels, that still joins a blended run. Each
    // draw costs Mesa's software OpenGL set-up on the main thread; each blended pixel costs its
    // rasteriser threads a read. Measured in the quest list (a panel a row), a limit of 64x64
    // pixels took the main thread from 0.24 to 1.0 ms a frame, 32768 pixels to 0.6 ms, this one
    // not at all, for the same saving of the process's CPU; the menu's panel and the attack
    // button's face lie above it.
    static constexpr float kJoinBlendedPixels = 65536.0f;

private:
    SDL_Renderer* renderer_;
    bool batch_;
    SDL_Texture* texture_ = nullptr;
    bool blend_ = true;
    float textureW_ = 1.0f;
    float textureH_ = 1.0f;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::uint64_t drawCalls_ = 0;
    double blendedPixels_ = 0.0;
    double runPixels_ = 0.0;
};

}  // namespace rr::sdl
