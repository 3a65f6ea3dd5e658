/*
 * Checks how SdlAtlas packs pieces of surfaces into shared page textures, and when it gives a
 * piece a texture of its own. Each test fills surfaces with a varied pattern, adds pieces and
 * looks at the returned slots and the atlas's counters. Where pixels matter, the slot is drawn
 * through a software renderer and read back for comparison with the source. Slots are given back
 * with Remove, and each atlas is local to its test body, so it is gone before TearDown destroys
 * the renderer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlAtlas.hpp"

namespace rr::sdl {
namespace {

// SDL's software renderer on a plain surface: deterministic and needs no window.
class SdlAtlasTest : public testing::Test {
protected:
    // Side of the square target. Shown copies 1:1 into its corner, so the areas it is asked for
    // must fit within it.
    static constexpr int kTarget = 256;

    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kTarget, kTarget, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    // A w x h picture whose every pixel differs from its neighbours.
    static SDL_Surface* Pattern(int w, int h, std::uint32_t salt) {
        // The caller owns the surface and frees it.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            // Rows are found by pitch, which counts bytes and may be larger than w * 4; hence the
            // step through a byte pointer.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                         y * s->pitch);
            // The product wraps in 32 bits, and the shift by 8 leaves the top byte clear for the
            // opaque alpha. Different salts give different pictures.
            for (int x = 0; x < w; ++x)
                row[x] =
                    0xFF000000u |
                    ((salt * 40503u + static_cast<std::uint32_t>(y * w + x) * 2654435761u) >> 8);
        }
        return s;
    }

    static std::uint32_t At(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                      y * s->pitch)[x];
    }

    // What the renderer shows of `texture`'s area (x, y, w, h) copied 1:1 to the target's corner.
    std::vector<std::uint32_t> Shown(SDL_Texture* texture, int x, int y, int w, int h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copies the texture's pixels as they are, without mixing them with the cleared target.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect src{x, y, w, h};
        const SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(renderer_, texture, &src, &dst);
        // Set to blending again, because the texture may be a page that other slots share.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
        const SDL_Rect area{0, 0, w, h};
        // The last argument is the row length in bytes, four for each ARGB8888 pixel.
        EXPECT_EQ(
            SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4),
            0);
        return pixels;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlAtlasTest, PiecesShareAPageWithTheirEdgesRepeatedAround) {
    // Pages of 128 x 128, at most two of them.
    SdlAtlas atlas(renderer_, 128, 2);
    SDL_Surface* sheet = Pattern(40, 10, 1);
    const AtlasSlot a = atlas.Add(sheet, 0, 0, 10, 10);  // two frames of one sheet
    // Cut from the middle of the sheet on purpose: a border copied from the sheet would show
    // column 29 on the left, whereas a repeated edge shows column 30.
    const AtlasSlot b = atlas.Add(sheet, 30, 0, 10, 10);
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(atlas.Pages(), 1);
    EXPECT_EQ(atlas.OwnTextures(), 0);

    // The piece and its one-pixel border, read back through the renderer.
    const std::vector<std::uint32_t> shown = Shown(b.texture, b.x - 1, b.y - 1, 12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Clamping maps the border to the nearest edge pixel: x 0 and 1 both give column 30, x
            // 10 and 11 both give column 39.
            const int sx = 30 + std::clamp(x - 1, 0, 9);
            const int sy = std::clamp(y - 1, 0, 9);
            ASSERT_EQ(shown[static_cast<std::size_t>(y * 12 + x)], At(sheet, sx, sy))
                << x << "," << y;
        }
    }
    SDL_FreeSurface(sheet);
    atlas.Remove(a);
    atlas.Remove(b);
}

TEST_F(SdlAtlasTest, FullPagesAskTheOwnerForRoomThenFallBackToOwnTextures) {
    SdlAtlas atlas(renderer_, 64, 1);
    std::vector<AtlasSlot> kept;
    int reclaims = 0;
    // Called from Add when the page is full. Returning true means that a slot was given back and
    // another attempt is worthwhile; false means that nothing is left to free.
    atlas.SetReclaim([&] {
        ++reclaims;
        if (kept.empty())
            return false;
        atlas.Remove(kept.front());
        kept.erase(kept.begin());
        return true;
    });
    SDL_Surface* piece = Pattern(30, 30, 2);
    for (int i = 0; i < 4; ++i)  // 32 x 32 with the border: four fill the page
        kept.push_back(atlas.Add(piece, 0, 0, 30, 30));
    EXPECT_EQ(reclaims, 0);
    // The 64 x 64 page holds 2 * 2 pieces of 32, so this one fits only after the callback has
    // removed the oldest.
    const AtlasSlot fifth = atlas.Add(piece, 0, 0, 30, 30);
    EXPECT_EQ(reclaims, 1);
    EXPECT_EQ(fifth.page, 0);  // took the room the owner gave back
    kept.push_back(fifth);

    // Nothing left to give: a texture of its own, with the same pixels.
    std::vector<AtlasSlot> pinned = kept;
    kept.clear();
    SDL_Surface* other = Pattern(20, 12, 3);
    const AtlasSlot own = atlas.Add(other, 0, 0, 20, 12);
    // Page -1 marks a slot that has a texture to itself.
    EXPECT_EQ(own.page, -1);
    EXPECT_EQ(atlas.OwnTextures(), 1);
    const std::vector<std::uint32_t> shown = Shown(own.texture, own.x, own.y, 20, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(shown[static_cast<std::size_t>(y * 20 + x)], At(other, x, y));
    }
    atlas.Remove(own);
    EXPECT_EQ(atlas.OwnTextures(), 0);

    // A piece larger than a page never goes into one.
    SDL_Surface* big = Pattern(70, 5, 4);
    // 70 is wider than the 64 page, so freeing room could not help.
    const AtlasSlot wide = atlas.Add(big, 0, 0, 70, 5);
    EXPECT_EQ(wide.page, -1);
    atlas.Remove(wide);
    for (const AtlasSlot& slot : pinned)
        atlas.Remove(slot);
    SDL_FreeSurface(big);
    SDL_FreeSurface(other);
    SDL_FreeSurface(piece);
}

TEST_F(SdlAtlasTest, NoPagesMeansEveryPieceHasItsOwnTexture) {
    // With a page limit of 0 even small pieces that would fit are kept apart, and the same source
    // added twice gives two textures.
    SdlAtlas atlas(renderer_, 1024, 0);
    SDL_Surface* piece = Pattern(8, 8, 5);
    const AtlasSlot a = atlas.Add(piece, 0, 0, 8, 8);
    const AtlasSlot b = atlas.Add(piece, 0, 0, 8, 8);
    EXPECT_NE(a.texture, b.texture);
    EXPECT_EQ(atlas.Pages(), 0);
    EXPECT_EQ(atlas.OwnTextures(), 2);
    atlas.Remove(a);
    atlas.Remove(b);
    SDL_FreeSurface(piece);
}

}  // namespace
}  // namespace rr::sdl
