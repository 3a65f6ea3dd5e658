#include "content/QuestAsset.hpp"

namespace rr {

QuestAsset QuestAsset::Read(std::string_view path) {
    const AssetFile file(path);
    const JsonReader r = file.Root();
    QuestAsset a;
    a.sprite_ = AssetFile::ReadAssetName(r, "sprite");
    a.id_ = r.Int64("id");
    a.abilityPoint_ = r.Int32("abilityPoint");
    a.experience_ = r.Int32("experience");
    a.name_ = r.String("name");
    a.isEmergency_ = r.Bool("isEmergency");
    a.isLast_ = r.Bool("isLast");
    for (const JsonReader& element : r.Array("dependentQuestList")) {
        a.dependentQuestList_.emplace_back(element);
    }
    a.enemies_ = EnemyDataContainer::ReadList(r);
    a.safeStrength_ = r.Int32("safeStrength");
    return a;
}

Quest QuestAsset::Data() const {
    std::vector<std::int64_t> ids;
    ids.reserve(dependentQuestList_.size());
    for (const AssetReference& ref : dependentQuestList_) {
        ids.push_back(ref.Resolve([](const std::string& p) { return QuestAsset::Read(p).Id(); }));
    }
    return Quest(id_, std::move(ids), name_, sprite_, isEmergency_, isLast_, abilityPoint_,
                 experience_, safeStrength_, EnemyDataContainer::DataOf(enemies_));
}

}  // namespace rr
