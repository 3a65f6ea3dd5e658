#pragma once

#include <cstdint>

#include "records/BattleParameter.hpp"
#include "records/EnemyLook.hpp"

namespace rr {

// One enemy of a quest.
class EnemyData {
public:
    EnemyData(std::int32_t level, float duration, rr::BattleParameter battleParameter,
              rr::EnemyLook enemyLook)
        : level_(level),
          duration_(duration),
          battleParameter_(battleParameter),
          enemyLook_(std::move(enemyLook)) {}

    // Shown with the name; no rule uses it.
    std::int32_t Level() const { return level_; }
    // Seconds the enemy's attack timer takes to fill.
    float Duration() const { return duration_; }
    const rr::BattleParameter& BattleParameter() const { return battleParameter_; }
    const rr::EnemyLook& EnemyLook() const { return enemyLook_; }
    const std::string& EnemyName() const { return enemyLook_.Name(); }
    const std::string& Sprite() const { return enemyLook_.Sprite(); }

    friend bool operator==(const EnemyData&, const EnemyData&) = default;

private:
    std::int32_t level_;
    float duration_;
    rr::BattleParameter battleParameter_;
    rr::EnemyLook enemyLook_;
};

}  // namespace rr
