/*
 * Holds one enemy's hit points and attack timer as current values that can be observed, and passes
 * on damage as plain events. Damage enters through AddDamage; the timer is set from outside and
 * leaves as a ratio.
 */
#include "battle/EnemyViewModel.hpp"

#include <algorithm>

namespace rr {

// Reads this->data because the parameter has been moved from; this relies on data being declared
// before the subjects.
EnemyViewModel::EnemyViewModel(EnemyData data)
    : data(std::move(data)), timerSubject(0.0f), hpSubject(this->data.BattleParameter().MaxHp()) {}

Observable<float> EnemyViewModel::TimerRatioObservable() const {
    // The duration is copied so that the stream does not depend on this view model's life.
    const float duration = Duration();
    // With a duration of 4, a timer of 3 gives 0.75 and one of 5 gives 1. A duration of zero or
    // less counts as full, which avoids the division.
    return timerSubject.AsObservable().Select([duration](const float& timer) {
        return duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    });
}

float EnemyViewModel::Ratio(float timer) const {
    const float duration = Duration();
    return duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
}

// Computed in 64 bits so the subtraction cannot overflow. With 10 hit points, a damage of 25 gives
// -15, stored as 0, and 25 is still emitted, after the hit points.
void EnemyViewModel::AddDamage(std::int32_t damage) {
    const std::int64_t hp = static_cast<std::int64_t>(CurrentHp()) - damage;
    SetCurrentHp(static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, 0, std::max(0, MaxHp()))));
    damageSubject.OnNext(damage);
}

}  // namespace rr
