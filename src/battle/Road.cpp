#include "battle/Road.hpp"

#include <algorithm>

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"

namespace rr {

namespace {

Vec3 Add(Vec3 a, Vec3 b) {
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}

}  // namespace

void Road::SetSprites(std::string_view sprite) {
    for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>()) {
        s->SetPicture(sprite);
    }
}

void Road::PlayMove(float duration) {
    if (roadBlockList.empty())
        return;
    // Taken before any tween starts, as the far block moves too. With blocks at x 0, 5 and 10 and
    // moveVector x -5, the others end at 0 and 5, and the first, after reaching -5, jumps to 10.
    const Vec3 farEnd = roadBlockList.back()->position();
    Transform* first = roadBlockList.front();
    const int offset = layerOffset;
    TweenPosition(*first, Add(first->position(), moveVector), duration)
        .SetEase(Ease::Linear)
        .OnComplete([first, farEnd, offset] {
            first->SetPosition(farEnd);
            for (SpriteRenderer* s :
                 first->gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
                s->sortingOrder -= offset;
            }
        });
    for (std::size_t i = 1; i < roadBlockList.size(); ++i) {
        Transform* block = roadBlockList[i];
        TweenPosition(*block, Add(block->position(), moveVector), duration).SetEase(Ease::Linear);
    }
    // The callback above holds the block's pointer, not its index, so rotating before the tweens
    // end does not disturb it.
    std::rotate(roadBlockList.begin(), roadBlockList.begin() + 1, roadBlockList.end());
}

void Road::Read(SceneFields& fields) {
    const int blocks = fields.Int("blocks");
    const int tiles = fields.Int("tilesPerBlock");
    const Vec2 blockStep = fields.Vector2("blockStep");
    const Vec2 tileStep = fields.Vector2("tileStep");
    const Vec2 tileSize = fields.Vector2("tileSize");
    const int order = fields.Int("order");
    layerOffset = fields.IntOr("layerOffset", layerOffset);
    if (blocks < 1 || tiles < 1)
        fields.Fail("blocks", "a road needs at least one block of one tile");
    Scene& s = scene();
    for (int i = 0; i < blocks; ++i) {
        GameObject& block = s.CreateObject("Block00" + std::to_string(i), &gameObject());
        block.transform().SetLocalPosition(
            Vec3{blockStep.x * static_cast<float>(i), blockStep.y * static_cast<float>(i), 0.0f});
        roadBlockList.push_back(&block.transform());
        for (int x = 0; x < tiles; ++x) {
            GameObject& tile = s.CreateObject("Tile" + std::to_string(x), &block);
            tile.transform().SetLocalPosition(
                Vec3{tileStep.x * static_cast<float>(x), tileStep.y * static_cast<float>(x), 0.0f});
            SpriteRenderer& sprite = tile.AddComponent<SpriteRenderer>();
            sprite.size = tileSize;
            // Later tiles and blocks sort lower without overlap: with order 0 and 10 tiles, block
            // 0 takes 0 to -9 and block 1 starts at -10.
            sprite.sortingOrder = order - x - tiles * i;
        }
    }
    moveVector = Vec3{-blockStep.x, -blockStep.y, 0.0f};
}

}  // namespace rr
