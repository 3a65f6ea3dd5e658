/*
 * Keeps a bar at the hero's hit points, as a fraction of the maximum read when SetData is called.
 */
#include "battle/PlayerHpIndicator.hpp"

#include "battle/BattleText.hpp"
#include "battle/PlayerViewModel.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {

void PlayerHpIndicator::SetData(const std::shared_ptr<PlayerViewModel>& player) {
    transform().SetParent(nullptr, true);
    hpIndicator->Initialize(1.0f);
    const std::int32_t maxHp = player->MaxHp();
    // Subscribing delivers the current hit points at once, so the bar needs no separate starting
    // value.
    disposable.Add(player->HpObservable().Subscribe([this, maxHp](const std::int32_t& value) {
        hpIndicator->AnimateValue(BattleText::HpFraction(value, maxHp));
    }));
}

}  // namespace rr
