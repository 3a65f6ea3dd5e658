#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlQuadBatch.hpp"

namespace rr::sdl {
namespace {

// SDL's software renderer on a plain surface: deterministic and needs no window.
class SdlQuadBatchTest : public testing::Test {
protected:
    static constexpr int kSize = 320;

    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
        for (int i = 0; i < 2; ++i) {
            textures_[i] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, 16, 8);
            std::vector<std::uint32_t> pixels(16 * 8);
            // Every third pixel is half transparent, so blending and draw order affect the result.
            // The i term gives the two textures different colours, which makes a mixed-up texture
            // visible.
            for (std::size_t p = 0; p < pixels.size(); ++p)
                pixels[p] = (p % 3 == 0 ? 0x80000000u : 0xFF000000u) |
                            static_cast<std::uint32_t>((p * 2654435761u + i * 977u) >> 8);
            SDL_UpdateTexture(textures_[i], nullptr, pixels.data(), 16 * 4);
            SDL_SetTextureBlendMode(textures_[i], SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(textures_[i], SDL_ScaleModeNearest);
        }
    }
    // Textures go before their renderer, and the renderer before the surface it draws on.
    void TearDown() override {
        for (SDL_Texture* t : textures_)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    // Draws a fixed set of scaled, mirrored and tinted quads and returns the picture.
    std::vector<std::uint32_t> Draw(SdlQuadBatch& quads) {
        SDL_SetRenderDrawColor(renderer_, 30, 40, 90, 255);
        SDL_RenderClear(renderer_);
        quads.Copy(textures_[0], {0, 0, 8, 8}, {10, 10, 32, 32}, {255, 255, 255, 255}, false);
        quads.Copy(textures_[0], {8, 0, 8, 8}, {30, 20, 40, 40}, {255, 120, 200, 180}, true);
        quads.Copy(textures_[1], {4, 2, 12, 6}, {50, 90, 72, 36}, {90, 255, 255, 255}, false);
        quads.Copy(textures_[0], {0, 0, 16, 8}, {0, 120, 160, 40}, {255, 255, 255, 100}, false);
        // Quads may still be waiting in the batch, so they must be flushed before the pixels are
        // read.
        quads.Flush();
        std::vector<std::uint32_t> pixels(kSize * kSize);
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       kSize * 4),
                  0);
        return pixels;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* textures_[2] = {};
};

TEST_F(SdlQuadBatchTest, BatchedQuadsShowWhatSeparateCopiesShow) {
    SdlQuadBatch copies(renderer_, false);
    const std::vector<std::uint32_t> expected = Draw(copies);
    EXPECT_EQ(copies.DrawCalls(), 4u);
    SdlQuadBatch batched(renderer_, true);
    const std::vector<std::uint32_t> shown = Draw(batched);
    // Draw uses textures 0, 0, 1, 0: the first two quads join and the others stand alone, giving 3
    // calls. The last quad cannot join the first run, because it overlaps the quad between them
    // and has to be drawn after it.
    EXPECT_EQ(batched.DrawCalls(), 3u);  // a texture change ends a run, nothing else does
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// Quads whose pixels are all opaque are drawn without blending: the same picture for less work.
// A run of them is one call; an opaque quad after blended ones joins their run, while a
// see-through one after an unblended run starts a blended one.
TEST_F(SdlQuadBatchTest, OpaqueQuadsDrawUnblendedInAsFewRunsAsBlendingAllows) {
    // Texture 1's top-left 2x1 pixels are opaque (the pattern makes every third pixel half
    // transparent: pixels 1 and 2 of the first row are opaque).
    const SDL_Rect opaque{1, 0, 2, 1};
    const SDL_Rect seeThrough{0, 0, 8, 8};
    auto draw = [&](SdlQuadBatch& quads) {
        SDL_SetRenderDrawColor(renderer_, 30, 40, 90, 255);
        SDL_RenderClear(renderer_);
        quads.Copy(textures_[1], opaque, {0, 0, 80, 40}, {255, 255, 255, 255}, false, true);
        quads.Copy(textures_[1], opaque, {80, 0, 80, 40}, {200, 255, 255, 255}, true, true);
        quads.Copy(textures_[1], seeThrough, {20, 20, 60, 60}, {255, 255, 255, 255}, false);
        quads.Copy(textures_[1], opaque, {40, 90, 80, 40}, {255, 255, 255, 255}, false, true);
        // Opaque pixels but a see-through tint: blended.
        quads.Copy(textures_[1], opaque, {0, 130, 80, 30}, {255, 255, 255, 128}, false, true);
        quads.Flush();
        std::vector<std::uint32_t> pixels(kSize * kSize);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kSize * 4);
        return pixels;
    };
    SdlQuadBatch copies(renderer_, false);
    const std::vector<std::uint32_t> expected = draw(copies);
    SdlQuadBatch batched(renderer_, true);
    const std::vector<std::uint32_t> shown = draw(batched);
    EXPECT_EQ(batched.DrawCalls(), 2u);  // the two opaque quads, then the rest blended
    EXPECT_EQ(shown, expected);
    EXPECT_NE(std::count(shown.begin(), shown.end(), 0xFF1E285Au), 0);  // the clear shows
}

// A panel's middle or a button's face between see-through corners: blending it would cost Mesa's
// rasteriser a read of every pixel beneath, so a large opaque quad ends a blended run and is
// drawn unblended, while a small one still rides along. The picture is the same either way.
TEST_F(SdlQuadBatchTest, ALargeOpaqueQuadAmongBlendedOnesIsDrawnUnblended) {
    const SDL_Rect opaque{1, 0, 2, 1};
    const SDL_Rect seeThrough{0, 0, 8, 8};
    const SDL_FRect large{10, 30, 280, 240};  // 67200 pixels
    const SDL_FRect small{290, 30, 30, 30};   // 900 pixels
    ASSERT_GE(large.w * large.h, SdlQuadBatch::kJoinBlendedPixels);
    ASSERT_LT(small.w * small.h, SdlQuadBatch::kJoinBlendedPixels);
    auto draw = [&](SdlQuadBatch& quads) {
        SDL_SetRenderDrawColor(renderer_, 30, 40, 90, 255);
        SDL_RenderClear(renderer_);
        quads.Copy(textures_[1], seeThrough, {0, 0, 40, 40}, {255, 255, 255, 255}, false);
        quads.Copy(textures_[1], opaque, large, {255, 255, 255, 255}, false, true);
        quads.Copy(textures_[1], opaque, small, {255, 255, 255, 255}, false, true);
        // Over both: what it blends with must be what the opaque quads left.
        quads.Copy(textures_[1], seeThrough, {20, 20, 290, 80}, {255, 255, 255, 200}, false);
        quads.Copy(textures_[1], opaque, small, {255, 255, 255, 255}, true, true);
        quads.Flush();
        std::vector<std::uint32_t> pixels(kSize * kSize);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kSize * 4);
        return pixels;
    };
    SdlQuadBatch copies(renderer_, false);
    const std::vector<std::uint32_t> expected = draw(copies);
    SdlQuadBatch batched(renderer_, true);
    const std::vector<std::uint32_t> shown = draw(batched);
    EXPECT_EQ(shown, expected);
    // Blended corner; the large face (and the small quad after it) unblended; the cover blended
    // with the last small quad riding along.
    EXPECT_EQ(batched.DrawCalls(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(batched.BlendedPixels()), 40 * 40 + 290 * 80 + 30 * 30);
    EXPECT_FLOAT_EQ(static_cast<float>(copies.BlendedPixels()), 40 * 40 + 290 * 80);
}

}  // namespace
}  // namespace rr::sdl
