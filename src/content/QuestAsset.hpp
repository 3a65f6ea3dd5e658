#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetFile.hpp"
#include "content/EnemyDataContainer.hpp"
#include "content/IContainer.hpp"
#include "records/Quest.hpp"

namespace rr {

// A quest of the main game, authored as {"sprite","id","abilityPoint","experience","name",
// "isEmergency","isLast","dependentQuestList":[quest asset paths],"enemies":[...],
// "safeStrength"}.
class QuestAsset final : public IContainer<Quest> {
public:
    // Reads the asset at `path`; a missing or malformed file raises an error naming it.
    static QuestAsset Read(std::string_view path);

    // The quest; each dependency is the id of the referenced quest asset, in authored order.
    Quest Data() const override;
    const std::string& Sprite() const { return sprite_; }
    std::int64_t Id() const { return id_; }

private:
    QuestAsset() = default;

    std::string sprite_;
    std::int64_t id_ = 0;
    std::int32_t abilityPoint_ = 0;
    std::int32_t experience_ = 0;
    std::string name_;
    bool isEmergency_ = false;
    bool isLast_ = false;
    std::vector<AssetReference> dependentQuestList_;
    std::vector<EnemyDataContainer> enemies_;
    std::int32_t safeStrength_ = 0;
};

}  // namespace rr
