#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace rr {

// What it takes to learn an ability.
class AbilityReleaseCondition {
public:
    AbilityReleaseCondition(std::vector<std::int64_t> dependentAbilityIdList, std::int32_t point)
        : dependentAbilityIdList_(std::move(dependentAbilityIdList)), point_(point) {}

    // Abilities that must all be learned before this one can be learned; may be empty.
    const std::vector<std::int64_t>& DependentAbilityIdList() const {
        return dependentAbilityIdList_;
    }
    // Ability points needed to learn the ability.
    std::int32_t Point() const { return point_; }

    friend bool operator==(const AbilityReleaseCondition&,
                           const AbilityReleaseCondition&) = default;

private:
    std::vector<std::int64_t> dependentAbilityIdList_;
    std::int32_t point_;
};

}  // namespace rr
