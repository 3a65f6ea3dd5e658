#pragma once

// Builds a road of tile blocks when its scene starts: a top-level "Road" with RoadBlockCount
// blocks "Block000"... of xCount by yCount clones of the tile template, nearer tiles drawn in
// front. The road it makes does not move (moveVector zero) until one is set.

#include "platform/scene/Component.hpp"

namespace rr {

class Road;
class SpriteRenderer;

class RoadMapBuilder : public Component {
public:
    static constexpr int RoadBlockCount = 3;

    // Set by the scene: the tile to clone.
    SpriteRenderer* original = nullptr;
    int yCount = 10;
    int xCount = 10;

    // The road made at Start; null before.
    Road* BuiltRoad() const { return built; }

    void Start() override;

private:
    Road* built = nullptr;
};

}  // namespace rr
