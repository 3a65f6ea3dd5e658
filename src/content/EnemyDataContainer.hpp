#pragma once

#include <cstdint>
#include <vector>

#include "content/AssetFile.hpp"
#include "content/IContainer.hpp"
#include "records/EnemyData.hpp"

namespace rr {

// One enemy inside a quest's enemy list: {"level","duration","battleParameter","enemyLook"},
// where "enemyLook" is the asset path of an EnemyLookAsset.
class EnemyDataContainer final : public IContainer<EnemyData> {
public:
    // Reads one element of an enemy list.
    explicit EnemyDataContainer(const JsonReader& element);

    // The enemy with its look converted from the referenced asset.
    EnemyData Data() const override;

    // A quest's "enemies" (every quest, the tutorial's too): at least one, else an error
    // naming the field.
    static std::vector<EnemyDataContainer> ReadList(const JsonReader& quest);
    // The enemies of a list read by ReadList, in order.
    static std::vector<EnemyData> DataOf(const std::vector<EnemyDataContainer>& list);

private:
    std::int32_t level_;
    float duration_;
    BattleParameter battleParameter_;
    AssetReference enemyLook_;
};

}  // namespace rr
