#pragma once

#include "records/AbstractQuest.hpp"

namespace rr {

// A quest of the opening tutorial: no id, never recorded as cleared.
class OpeningQuest final : public AbstractQuest {
public:
    OpeningQuest(std::string sprite, std::int32_t abilityPoint, std::int32_t experience,
                 std::vector<EnemyData> enemies)
        : AbstractQuest(std::move(sprite), abilityPoint, experience, std::move(enemies)) {}
    OpeningQuest(const OpeningQuest&) = default;
    OpeningQuest(OpeningQuest&&) = default;
    OpeningQuest& operator=(const OpeningQuest&) = default;
    OpeningQuest& operator=(OpeningQuest&&) = default;

    friend bool operator==(const OpeningQuest& a, const OpeningQuest& b) { return a.SameBase(b); }
};

}  // namespace rr
