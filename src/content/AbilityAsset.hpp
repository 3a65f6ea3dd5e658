#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetFile.hpp"
#include "content/IContainer.hpp"
#include "records/Ability.hpp"

namespace rr {

// An ability, authored as {"id","name","description","abilityType","battleParameter",
// "abilityReleasePoint","dependentAbilityList":[ability asset paths]}.
class AbilityAsset final : public IContainer<Ability> {
public:
    // Reads the asset at `path`; a missing or malformed file raises an error naming it.
    static AbilityAsset Read(std::string_view path);

    // The ability; each dependency is the id of the referenced ability asset, in authored order.
    // Only the referenced asset's id is read, so a dependency cycle cannot recurse.
    Ability Data() const override;
    std::int64_t Id() const { return id_; }

private:
    AbilityAsset() = default;

    std::int64_t id_ = 0;
    std::string name_;
    std::string description_;
    AbilityType abilityType_ = AbilityType::Add;
    BattleParameter battleParameter_;
    std::int32_t abilityReleasePoint_ = 0;
    std::vector<AssetReference> dependentAbilityList_;
};

}  // namespace rr
