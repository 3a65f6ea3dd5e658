#include "battle/PlayerViewModel.hpp"

#include <algorithm>

namespace rr {

PlayerViewModel::PlayerViewModel(PlayerData data)
    : data(std::move(data)), hpSubject(this->data.BattleParameter().MaxHp()) {}

void PlayerViewModel::AddDamage(std::int32_t damage) {
    // Widened so that a huge damage (or a negative one) cannot overflow before the clamp.
    const std::int64_t hp = static_cast<std::int64_t>(CurrentHp()) - damage;
    SetCurrentHp(static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, 0, std::max(0, MaxHp()))));
    damageSubject.OnNext(damage);
}

void PlayerViewModel::Recovery() {
    SetCurrentHp(MaxHp());
}

}  // namespace rr
