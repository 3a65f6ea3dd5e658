#include "battle/RoadMapBuilder.hpp"

#include <cstdio>

#include "battle/Road.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {

void RoadMapBuilder::Start() {
    GameObject& roadObject = scene().CreateObject("Road");
    Road& road = roadObject.AddComponent<Road>();
    built = &road;
    char name[32];
    for (int i = 0; i < RoadBlockCount; ++i) {
        std::snprintf(name, sizeof name, "Block%03d", i);
        GameObject& block = scene().CreateObject(name, &roadObject);
        block.transform().SetPosition(Vec3{static_cast<float>(i * xCount) * 0.5f,
                                           static_cast<float>(i * xCount) * 0.25f, 0.0f});
        road.roadBlockList.push_back(&block.transform());
        for (int x = 0; x < xCount; ++x) {
            for (int y = 0; y < yCount; ++y) {
                GameObject& tile = scene().Instantiate(original->gameObject(), &block);
                std::snprintf(name, sizeof name, "B[%03d,%03d]", x, y);
                tile.SetName(name);
                tile.transform().SetLocalPosition(
                    Vec3{static_cast<float>(x) * 0.5f,
                         static_cast<float>(x) * 0.25f + static_cast<float>(y) * 0.5f, 0.0f});
                // Works out as -10 minus four times the tile's height: with xCount 10, the tile at
                // x 1, y 2 of block 1 stands at height 3.75 and sorts at -25.
                tile.GetComponent<SpriteRenderer>()->sortingOrder = -10 - x - 2 * y - xCount * i;
            }
        }
    }
}

}  // namespace rr
