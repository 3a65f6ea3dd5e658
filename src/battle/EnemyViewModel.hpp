#pragma once

// One enemy's changing battle state: hit points, damage taken and the attack timer, as streams.
// The battle controller makes a new one for every enemy of a quest.

#include <cstdint>
#include <string>

#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/Subject.hpp"
#include "records/EnemyData.hpp"

namespace rr {

class EnemyViewModel {
public:
    explicit EnemyViewModel(EnemyData data);
    EnemyViewModel(const EnemyViewModel&) = delete;
    EnemyViewModel& operator=(const EnemyViewModel&) = delete;

    Observable<std::int32_t> HpObservable() const { return hpSubject.AsObservable(); }
    Observable<std::int32_t> DamageObservable() const { return damageSubject.AsObservable(); }
    // Every timer value as its share of Duration, 0..1; a new subscriber gets the current one.
    Observable<float> TimerRatioObservable() const;

    std::int32_t CurrentHp() const { return hpSubject.Value(); }
    // Seconds on the attack timer; never negative, not capped (only the ratio is).
    float CurrentTimer() const { return timerSubject.Value(); }
    // Emits also when the value is unchanged.
    void SetCurrentTimer(float seconds) { timerSubject.OnNext(seconds); }
    float CurrentTimerRatio() const { return Ratio(CurrentTimer()); }

    std::int32_t Level() const { return data.Level(); }
    std::int32_t MaxHp() const { return data.BattleParameter().MaxHp(); }
    const std::string& Name() const { return data.EnemyName(); }
    float Duration() const { return data.Duration(); }
    const std::string& Sprite() const { return data.Sprite(); }
    const rr::EnemyLook& EnemyLook() const { return data.EnemyLook(); }
    const rr::BattleParameter& BattleParameter() const { return data.BattleParameter(); }

    // As PlayerViewModel::AddDamage.
    void AddDamage(std::int32_t damage);

private:
    float Ratio(float timer) const;
    void SetCurrentHp(std::int32_t hp) { hpSubject.OnNext(hp); }

    EnemyData data;
    BehaviorSubject<float> timerSubject;
    BehaviorSubject<std::int32_t> hpSubject;
    Subject<std::int32_t> damageSubject;
};

}  // namespace rr
