#pragma once

#include <cstdint>
#include <string>

#include "records/BattleParameter.hpp"
#include "records/LevelData.hpp"

namespace rr {

// The hero as it fights now, derived from its definition and its saved state.
class PlayerData {
public:
    PlayerData(std::int64_t id, std::string name, rr::LevelData levelData,
               rr::BattleParameter battleParameter, rr::BattleParameter limitBattleParameter,
               std::string defaultSprite, std::string animatorController)
        : id_(id),
          name_(std::move(name)),
          levelData_(levelData),
          battleParameter_(battleParameter),
          limitBattleParameter_(limitBattleParameter),
          defaultSprite_(std::move(defaultSprite)),
          animatorController_(std::move(animatorController)) {}

    std::int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const rr::LevelData& LevelData() const { return levelData_; }
    // The parameters the hero fights with, already bounded by the limits.
    const rr::BattleParameter& BattleParameter() const { return battleParameter_; }
    // The current upper bounds of the parameters.
    const rr::BattleParameter& LimitBattleParameter() const { return limitBattleParameter_; }
    const std::string& DefaultSprite() const { return defaultSprite_; }
    const std::string& AnimatorController() const { return animatorController_; }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

private:
    std::int64_t id_;
    std::string name_;
    rr::LevelData levelData_;
    rr::BattleParameter battleParameter_;
    rr::BattleParameter limitBattleParameter_;
    std::string defaultSprite_;
    std::string animatorController_;
};

}  // namespace rr
