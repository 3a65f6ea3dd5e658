#pragma once

// Dresses a battle for its quest's road: the road's tiles get the quest's picture and the
// backdrop (if the scene has one) shows the scenery authored for that road. Every scene with a
// fight (the quests and both tutorial fights) goes through here, so a road never stands under
// another road's sky.

#include <string_view>

namespace rr {

class Road;

class RoadScenery {
public:
    static void Dress(Road& road, std::string_view roadSprite);
};

}  // namespace rr
