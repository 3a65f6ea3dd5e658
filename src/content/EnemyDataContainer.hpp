#pragma once

#include <cstdint>

#include "content/AssetFile.hpp"
#include "content/EnemyData.hpp"
#include "content/IContainer.hpp"

namespace rr {

// One enemy inside a quest's enemy list: {"level","duration","battleParameter","enemyLook"},
// where "enemyLook" is the asset path of an EnemyLookAsset.
class EnemyDataContainer final : public IContainer<EnemyData> {
public:
    // Reads one element of an enemy list.
    explicit EnemyDataContainer(const JsonReader& element);

    // The enemy with its look converted from the referenced asset.
    EnemyData Data() const override;

private:
    std::int32_t level_;
    float duration_;
    BattleParameter battleParameter_;
    AssetReference enemyLook_;
};

}  // namespace rr
