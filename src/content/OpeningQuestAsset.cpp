#include "content/OpeningQuestAsset.hpp"

namespace rr {

OpeningQuestAsset OpeningQuestAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    OpeningQuestAsset a;
    a.sprite_ = AssetFile::ReadAssetName(r, "sprite");
    a.abilityPoint_ = r.Int32("abilityPoint");
    a.experience_ = r.Int32("experience");
    a.enemies_ = EnemyDataContainer::ReadList(r);
    return a;
}

OpeningQuest OpeningQuestAsset::Data() const {
    return OpeningQuest(sprite_, abilityPoint_, experience_, EnemyDataContainer::DataOf(enemies_));
}

}  // namespace rr
