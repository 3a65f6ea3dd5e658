#include "content/EnemyDataContainer.hpp"

#include "content/EnemyLookAsset.hpp"

#include <string>

namespace rr {

namespace {

// The enemy's attack timer takes this long to fill: zero or less would strike every frame.
float ReadDuration(const JsonReader& element) {
    const float duration = element.Float("duration");
    if (!(duration > 0.0f)) {
        element.Fail("duration", "must be above 0 seconds, is " + std::to_string(duration));
    }
    return duration;
}

}  // namespace

EnemyDataContainer::EnemyDataContainer(const JsonReader& element)
    : level_(element.Int32("level")),
      duration_(ReadDuration(element)),
      battleParameter_(AssetFile::ReadBattleParameter(element.Object("battleParameter"))),
      enemyLook_(element, "enemyLook") {}

EnemyData EnemyDataContainer::Data() const {
    return EnemyData(
        level_, duration_, battleParameter_,
        enemyLook_.Resolve([](const std::string& p) { return EnemyLookAsset::Read(p).Data(); }));
}

std::vector<EnemyDataContainer> EnemyDataContainer::ReadList(const JsonReader& quest) {
    std::vector<EnemyDataContainer> list;
    for (const JsonReader& element : quest.Array("enemies")) {
        list.emplace_back(element);
    }
    if (list.empty()) {
        quest.Fail("enemies", "a quest needs at least one enemy");
    }
    return list;
}

std::vector<EnemyData> EnemyDataContainer::DataOf(const std::vector<EnemyDataContainer>& list) {
    std::vector<EnemyData> enemies;
    enemies.reserve(list.size());
    for (const EnemyDataContainer& enemy : list) {
        enemies.push_back(enemy.Data());
    }
    return enemies;
}

}  // namespace rr
