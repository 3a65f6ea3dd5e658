#pragma once

// The hero's changing battle state: hit points and the damage it takes, as streams. Created by
// the battle controller from the hero's derived state; displays and triggers subscribe to it.

#include <cstdint>
#include <string>

#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/Subject.hpp"
#include "records/PlayerData.hpp"

namespace rr {

class PlayerViewModel {
public:
    explicit PlayerViewModel(PlayerData data);
    PlayerViewModel(const PlayerViewModel&) = delete;
    PlayerViewModel& operator=(const PlayerViewModel&) = delete;

    // One value per damage taken, after the hit points have changed.
    Observable<std::int32_t> DamageObservable() const { return damageSubject.AsObservable(); }
    // The hit points; a new subscriber gets the current value at once.
    Observable<std::int32_t> HpObservable() const { return hpSubject.AsObservable(); }
    std::int32_t CurrentHp() const { return hpSubject.Value(); }

    std::int32_t Level() const { return data.LevelData().Level(); }
    std::int32_t MaxHp() const { return data.BattleParameter().MaxHp(); }
    const std::string& Name() const { return data.Name(); }
    const rr::BattleParameter& BattleParameter() const { return data.BattleParameter(); }
    const std::string& AnimatorController() const { return data.AnimatorController(); }
    const std::string& DefaultSprite() const { return data.DefaultSprite(); }
    const PlayerData& Data() const { return data; }

    // Lowers the hit points by `damage` (kept within 0..MaxHp), emits them, then emits `damage`
    // unchanged, so hit-point subscribers run before the damage display.
    void AddDamage(std::int32_t damage);
    // Hit points back to the maximum.
    void Recovery();

private:
    void SetCurrentHp(std::int32_t hp) { hpSubject.OnNext(hp); }

    PlayerData data;
    BehaviorSubject<std::int32_t> hpSubject;
    Subject<std::int32_t> damageSubject;
};

}  // namespace rr
