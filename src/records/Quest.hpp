#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/AbstractQuest.hpp"

namespace rr {

// A quest of the main game.
class Quest final : public AbstractQuest {
public:
    Quest(std::int64_t id, std::vector<std::int64_t> dependentQuestIdList, std::string name,
          std::string sprite, bool isEmergency, bool isLast, std::int32_t abilityPoint,
          std::int32_t experience, std::int32_t safeStrength, std::vector<EnemyData> enemies)
        : AbstractQuest(std::move(sprite), abilityPoint, experience, std::move(enemies)),
          id_(id),
          dependentQuestIdList_(std::move(dependentQuestIdList)),
          name_(std::move(name)),
          isEmergency_(isEmergency),
          isLast_(isLast),
          safeStrength_(safeStrength) {}
    Quest(const Quest&) = default;
    Quest(Quest&&) = default;
    Quest& operator=(const Quest&) = default;
    Quest& operator=(Quest&&) = default;

    // Unique; also names the quest's asset ("GameData/Quest/Quest00012").
    std::int64_t Id() const { return id_; }
    // Quests that must all be cleared before this one is offered; may be empty.
    const std::vector<std::int64_t>& DependentQuestIdList() const { return dependentQuestIdList_; }
    // May span several lines.
    const std::string& Name() const { return name_; }
    bool IsEmergency() const { return isEmergency_; }
    // Clearing it leads to the ending.
    bool IsLast() const { return isLast_; }
    // Hero strength at which the quest counts as safe.
    std::int32_t SafeStrength() const { return safeStrength_; }

    friend bool operator==(const Quest& a, const Quest& b) {
        return a.SameBase(b) && a.id_ == b.id_ &&
               a.dependentQuestIdList_ == b.dependentQuestIdList_ && a.name_ == b.name_ &&
               a.isEmergency_ == b.isEmergency_ && a.isLast_ == b.isLast_ &&
               a.safeStrength_ == b.safeStrength_;
    }

private:
    std::int64_t id_;
    std::vector<std::int64_t> dependentQuestIdList_;
    std::string name_;
    bool isEmergency_;
    bool isLast_;
    std::int32_t safeStrength_;
};

}  // namespace rr
