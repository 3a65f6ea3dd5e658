#include "platform/sdl/SdlQuadBatch.hpp"

#include <initializer_list>
#include <utility>

namespace rr::sdl {

SdlQuadBatch::SdlQuadBatch(SDL_Renderer* renderer, bool batch)
    : renderer_(renderer), batch_(batch) {}

void SdlQuadBatch::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                        SDL_Color color, bool flipX, bool opaque) {
    const bool opaqueQuad = opaque && color.a == 255;
    const bool blend = !opaqueQuad;
    const float pixels = dst.w * dst.h;
    if (!batch_) {
        if (blend)
            blendedPixels_ += pixels;
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        ++drawCalls_;
        if (flipX) {
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
        } else {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
        return;
    }
    // An opaque quad looks the same blended, so a small one joins a blended run rather than
    // cost a draw call of its own; a large one (a panel's middle, a button's face) ends the run,
    // since blending its pixels would cost Mesa's rasteriser far more than one more draw. A run
    // is unblended while all its quads are opaque.
    const bool joinsBlended = opaqueQuad && pixels < kJoinBlendedPixels && blend_;
    if (vertices_.empty())
        blend_ = blend;
    if (texture != texture_ || (blend && !blend_) || (opaqueQuad && blend_ && !joinsBlended)) {
        Flush();
        texture_ = texture;
        blend_ = blend;
        int w = 1;
        int h = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        textureW_ = static_cast<float>(w);
        textureH_ = static_cast<float>(h);
    }
    // The corners and texture coordinates SDL itself uses for a copy, so the pixels match.
    float u0 = static_cast<float>(src.x) / textureW_;
    float u1 = static_cast<float>(src.x + src.w) / textureW_;
    const float v0 = static_cast<float>(src.y) / textureH_;
    const float v1 = static_cast<float>(src.y + src.h) / textureH_;
    if (flipX)
        std::swap(u0, u1);
    const float x0 = dst.x;
    const float y0 = dst.y;
    const float x1 = dst.x + dst.w;
    const float y1 = dst.y + dst.h;
    runPixels_ += pixels;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(SDL_Vertex{{x0, y0}, color, {u0, v0}});
    vertices_.push_back(SDL_Vertex{{x1, y0}, color, {u1, v0}});
    vertices_.push_back(SDL_Vertex{{x1, y1}, color, {u1, v1}});
    vertices_.push_back(SDL_Vertex{{x0, y1}, color, {u0, v1}});
    for (const int k : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + k);
}

void SdlQuadBatch::Flush() {
    if (vertices_.empty())
        return;
    // Geometry is modulated by its vertex colours alone; keep the texture's own at white.
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    // SDL takes the blend mode into the queued command, so each run may have its own.
    SDL_SetTextureBlendMode(texture_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    if (blend_)
        blendedPixels_ += runPixels_;
    runPixels_ = 0.0;
    vertices_.clear();
    indices_.clear();
}

}  // namespace rr::sdl
