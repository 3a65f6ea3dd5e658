#pragma once

#include <cstdint>
#include <string>

#include "records/AbilityReleaseCondition.hpp"
#include "records/AbilityType.hpp"
#include "records/BattleParameter.hpp"

namespace rr {

// One learnable ability of a hero.
class Ability {
public:
    Ability(std::int64_t id, std::string name, std::string description, AbilityType abilityType,
            rr::BattleParameter battleParameter, AbilityReleaseCondition releaseCondition)
        : id_(id),
          name_(std::move(name)),
          description_(std::move(description)),
          abilityType_(abilityType),
          battleParameter_(battleParameter),
          releaseCondition_(std::move(releaseCondition)) {}

    // Unique within its hero's ability list.
    std::int64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }
    // The type (the accessor keeps its historical spelling).
    AbilityType AbilutyType() const { return abilityType_; }
    // The amounts the ability contributes once learned.
    const rr::BattleParameter& BattleParameter() const { return battleParameter_; }
    const AbilityReleaseCondition& ReleaseCondition() const { return releaseCondition_; }

    friend bool operator==(const Ability&, const Ability&) = default;

private:
    std::int64_t id_;
    std::string name_;
    std::string description_;
    AbilityType abilityType_;
    rr::BattleParameter battleParameter_;
    AbilityReleaseCondition releaseCondition_;
};

}  // namespace rr
