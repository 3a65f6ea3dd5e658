#pragma once

// The road as a conveyor of blocks: between enemies every block moves by moveVector and the
// block that leaves the view is put back at the far end, drawn behind the others. For a
// seamless road consecutive blocks lie minus moveVector apart.

#include <string_view>
#include <vector>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Transform;

class Road : public Component {
public:
    // Lays the road out from its entry: "blocks" blocks of "tilesPerBlock" tiles ("tileSize",
    // drawing order from "order" down, each "tileStep" from the last), consecutive blocks
    // "blockStep" apart; the road moves by minus blockStep between enemies.
    void Read(SceneFields& fields);
    // The first block leaves next; the last is the farthest.
    std::vector<Transform*> roadBlockList;
    // How much a block's sprites are lowered in drawing order when it goes to the far end.
    int layerOffset = 45;
    Vec3 moveVector;

    const std::vector<Transform*>& RoadBlockList() const { return roadBlockList; }

    // The picture of every active sprite on the road's object and below it.
    void SetSprites(std::string_view sprite);
    // Moves every block by moveVector over `duration` (linear). The list is rotated at once;
    // the first block jumps to the far end when its move ends.
    void PlayMove(float duration);
};

}  // namespace rr
