#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/Ability.hpp"
#include "records/BattleParameter.hpp"
#include "records/BattleParameterGrowRate.hpp"

namespace rr {

// The definition of a hero. Pictures and animation controllers are named by their asset path
// ("Sprites/Hero", "Animations/Hero").
class PlayerBaseData {
public:
    PlayerBaseData(std::int64_t id, std::string name, std::string defaultSprite,
                   std::string animatorController, BattleParameter initialParameter,
                   BattleParameter initialLimitParameter, BattleParameterGrowRate growRate,
                   std::vector<Ability> abilityList)
        : id_(id),
          name_(std::move(name)),
          defaultSprite_(std::move(defaultSprite)),
          animatorController_(std::move(animatorController)),
          initialParameter_(initialParameter),
          initialLimitParameter_(initialLimitParameter),
          growRate_(growRate),
          abilityList_(std::move(abilityList)) {}

    // The hero's id; the save refers to the hero by it.
    std::int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& DefaultSprite() const { return defaultSprite_; }
    const std::string& AnimatorController() const { return animatorController_; }
    // Base parameters to which level growth is added.
    const BattleParameter& InitialParameter() const { return initialParameter_; }
    // Upper bounds of the parameters before any LimitRelease ability.
    const BattleParameter& InitialLimitParameter() const { return initialLimitParameter_; }
    const BattleParameterGrowRate& GrowRate() const { return growRate_; }
    // In authored order: the order of the save's entries and of the choice of the next ability.
    const std::vector<Ability>& AbilityList() const { return abilityList_; }

    friend bool operator==(const PlayerBaseData&, const PlayerBaseData&) = default;

private:
    std::int64_t id_;
    std::string name_;
    std::string defaultSprite_;
    std::string animatorController_;
    BattleParameter initialParameter_;
    BattleParameter initialLimitParameter_;
    BattleParameterGrowRate growRate_;
    std::vector<Ability> abilityList_;
};

}  // namespace rr
