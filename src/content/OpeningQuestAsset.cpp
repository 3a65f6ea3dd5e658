/*
 * Reads a quest file with its enemies inline, then builds the quest record on request. The
 * enemies' looks sit in other files, which are opened only by Data.
 */
#include "content/OpeningQuestAsset.hpp"

namespace rr {

OpeningQuestAsset OpeningQuestAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    OpeningQuestAsset a;
    a.sprite_ = AssetFile::ReadAssetName(r, "sprite");
    a.abilityPoint_ = r.Int32("abilityPoint");
    a.experience_ = r.Int32("experience");
    for (const JsonReader& element : r.Array("enemies")) {
        a.enemies_.emplace_back(element);
    }
    if (a.enemies_.empty()) {
        r.Fail("enemies", "a quest needs at least one enemy");
    }
    return a;
}

OpeningQuest OpeningQuestAsset::Data() const {
    std::vector<EnemyData> enemies;
    enemies.reserve(enemies_.size());
    for (const EnemyDataContainer& enemy : enemies_) {
        // Reads the enemy's look file on every call, since nothing is kept from the last one.
        enemies.push_back(enemy.Data());
    }
    return OpeningQuest(sprite_, abilityPoint_, experience_, std::move(enemies));
}

}  // namespace rr
