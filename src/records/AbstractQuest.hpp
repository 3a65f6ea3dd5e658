#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/EnemyData.hpp"

namespace rr {

// What both kinds of quest have: rewards, the road's picture and the enemies.
class AbstractQuest {
public:
    AbstractQuest(std::string sprite, std::int32_t abilityPoint, std::int32_t experience,
                  std::vector<EnemyData> enemies)
        : sprite_(std::move(sprite)),
          abilityPoint_(abilityPoint),
          experience_(experience),
          enemies_(std::move(enemies)) {}
    virtual ~AbstractQuest() = default;

    // Ability points granted when the quest is cleared.
    std::int32_t AbilityPoint() const { return abilityPoint_; }
    // Experience granted when the quest is cleared.
    std::int32_t Experience() const { return experience_; }
    // Fought one after another in list order.
    const std::vector<EnemyData>& Enemies() const { return enemies_; }
    // The picture of the road walked in this quest, by asset path.
    const std::string& Sprite() const { return sprite_; }

protected:
    AbstractQuest(const AbstractQuest&) = default;
    AbstractQuest(AbstractQuest&&) = default;
    AbstractQuest& operator=(const AbstractQuest&) = default;
    AbstractQuest& operator=(AbstractQuest&&) = default;
    bool SameBase(const AbstractQuest& other) const {
        return sprite_ == other.sprite_ && abilityPoint_ == other.abilityPoint_ &&
               experience_ == other.experience_ && enemies_ == other.enemies_;
    }

private:
    std::string sprite_;
    std::int32_t abilityPoint_;
    std::int32_t experience_;
    std::vector<EnemyData> enemies_;
};

}  // namespace rr
