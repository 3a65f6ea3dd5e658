#pragma once

// A test hero for the developer scenes, authored as {"playerBaseDataAsset": hero asset path,
// "level", "learnedAbilityList": [ability asset paths], "bonousBattleParameter": {...}}.

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/AssetFile.hpp"
#include "content/IContainer.hpp"
#include "records/BattleParameter.hpp"
#include "records/PlayerData.hpp"

namespace rr {

class DebugPlayerAsset final : public IContainer<PlayerData> {
public:
    // Reads the asset at `path`; a missing or malformed file raises an error naming it.
    static DebugPlayerAsset Read(std::string_view path);

    // The hero at the start of `level` (total experience level^3), with the grow bonus and one
    // entry per listed ability holding exactly its release point, learning nothing further.
    PlayerData Data() const override;

    const AssetReference& PlayerBaseDataAsset() const { return playerBaseDataAsset; }
    std::int32_t Level() const { return level; }
    const std::vector<AssetReference>& LearnedAbilityList() const { return learnedAbilityList; }
    const BattleParameter& BonousBattleParameter() const { return bonousBattleParameter; }

private:
    DebugPlayerAsset(AssetReference hero) : playerBaseDataAsset(std::move(hero)) {}

    AssetReference playerBaseDataAsset;
    std::int32_t level = 1;
    std::vector<AssetReference> learnedAbilityList;
    BattleParameter bonousBattleParameter;
};

}  // namespace rr
