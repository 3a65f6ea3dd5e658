#include "scenes/RoadScenery.hpp"

#include "battle/BattleBackdrop.hpp"
#include "battle/Road.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

void RoadScenery::Dress(Road& road, std::string_view roadSprite) {
    road.SetSprites(roadSprite);
    if (BattleBackdrop* backdrop = road.scene().FindObjectOfType<BattleBackdrop>())
        backdrop->ShowFor(roadSprite);
}

}  // namespace rr
