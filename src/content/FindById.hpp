#pragma once

// The save names heroes and abilities by id; these find the authored one.

#include <cstdint>
#include <vector>

#include "records/Ability.hpp"
#include "records/PlayerBaseData.hpp"

namespace rr {

// The hero with this id among `heroes`; throws std::logic_error naming the id when none is.
const PlayerBaseData& FindHero(const std::vector<PlayerBaseData>& heroes, std::int64_t id);
// The ability with this id among `abilities`, or null.
const Ability* FindAbility(const std::vector<Ability>& abilities, std::int64_t id);

}  // namespace rr
