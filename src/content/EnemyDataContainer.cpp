#include "content/EnemyDataContainer.hpp"

#include "content/EnemyLookAsset.hpp"

namespace rr {

EnemyDataContainer::EnemyDataContainer(const JsonReader& element)
    : level_(element.Int32("level")),
      duration_(element.Float("duration")),
      battleParameter_(AssetFile::ReadBattleParameter(element.Object("battleParameter"))),
      enemyLook_(element, "enemyLook") {}

EnemyData EnemyDataContainer::Data() const {
    return EnemyData(
        level_, duration_, battleParameter_,
        enemyLook_.Resolve([](const std::string& p) { return EnemyLookAsset::Read(p).Data(); }));
}

}  // namespace rr
