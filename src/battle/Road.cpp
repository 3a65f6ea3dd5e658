#include "battle/Road.hpp"

#include <algorithm>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/ObjectTweens.hpp"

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
    std::rotate(roadBlockList.begin(), roadBlockList.begin() + 1, roadBlockList.end());
}

}  // namespace rr
