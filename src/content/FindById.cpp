#include "content/FindById.hpp"

#include <stdexcept>
#include <string>

namespace rr {

const PlayerBaseData& FindHero(const std::vector<PlayerBaseData>& heroes, std::int64_t id) {
    for (const PlayerBaseData& hero : heroes) {
        if (hero.Id() == id)
            return hero;
    }
    throw std::logic_error("the save's hero " + std::to_string(id) +
                           " is not among the authored heroes");
}

const Ability* FindAbility(const std::vector<Ability>& abilities, std::int64_t id) {
    for (const Ability& a : abilities) {
        if (a.Id() == id)
            return &a;
    }
    return nullptr;
}

}  // namespace rr
