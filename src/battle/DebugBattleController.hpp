#pragma once

// The battle of the debug scene: the base loop throughout. When the hero dies the battle just
// stops, with the enemy timer frozen, and neither callback is called.

#include "battle/AbstractBattleController.hpp"

namespace rr {

class DebugBattleController : public AbstractBattleController {};

}  // namespace rr
