#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetFile.hpp"
#include "content/IContainer.hpp"
#include "records/PlayerBaseData.hpp"

namespace rr {

// A hero, authored as {"id","name","sprite","animatorController","initialParameter",
// "initialLimitParameter","growRate","abilityList":[ability asset paths]}.
class PlayerBaseDataAsset final : public IContainer<PlayerBaseData> {
public:
    // Reads the asset at `path`; a missing or malformed file raises an error naming it.
    static PlayerBaseDataAsset Read(std::string_view path);

    // The hero with each referenced ability converted, in authored order.
    PlayerBaseData Data() const override;
    std::int64_t Id() const { return id_; }

private:
    PlayerBaseDataAsset() = default;

    std::int64_t id_ = 0;
    std::string name_;
    std::string sprite_;
    std::string animatorController_;
    BattleParameter initialParameter_;
    BattleParameter initialLimitParameter_;
    BattleParameterGrowRate growRate_;
    std::vector<AssetReference> abilityList_;
};

}  // namespace rr
