#include "save/SaveDataSerializer.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/JsonReader.hpp"
#include "save/SaveData.hpp"

namespace rr {

namespace {

Json ParameterJson(const BattleParameter& p) {
    Json o = Json::object();
    o["maxHp"] = p.MaxHp();
    o["attack"] = p.Attack();
    o["defence"] = p.Defence();
    o["magicAttack"] = p.MagicAttack();
    o["magicDefence"] = p.MagicDefence();
    return o;
}

BattleParameter ReadParameter(const std::optional<JsonReader>& o) {
    if (!o) {
        return BattleParameter();
    }
    return BattleParameter(o->Int32Or("maxHp", 0), o->Int32Or("attack", 0),
                           o->Int32Or("defence", 0), o->Int32Or("magicAttack", 0),
                           o->Int32Or("magicDefence", 0));
}

PlayerSaveData ReadPlayer(const std::optional<JsonReader>& o) {
    if (!o) {
        return PlayerSaveData(0, 0, BattleParameter(), {}, 0);
    }
    std::vector<AbilityExperienceData> entries;
    for (const JsonReader& e : o->ArrayOrEmpty("abilityExperienceDataList")) {
        entries.emplace_back(e.Int64Or("abilityId", 0), e.Int32Or("abilityPoint", 0));
    }
    return PlayerSaveData(o->Int64Or("id", 0), o->Int64Or("totalExperience", 0),
                          ReadParameter(o->OptionalObject("growBonousParameter")),
                          std::move(entries), o->Int64Or("currentLearningAbilityId", 0));
}

}  // namespace

std::string SaveDataSerializer::Serialize(const SaveData& s) {
    const PlayerSaveData& p = s.PlayerSaveData();
    Json entries = Json::array();
    for (const AbilityExperienceData& e : p.AbilityExperienceDataList()) {
        Json entry = Json::object();
        entry["abilityId"] = e.AbilityId();
        entry["abilityPoint"] = e.AbilityPoint();
        entries.push_back(std::move(entry));
    }
    Json player = Json::object();
    player["id"] = p.Id();
    player["totalExperience"] = p.TotalExperience();
    player["growBonousParameter"] = ParameterJson(p.GrowBonousParameter());
    player["abilityExperienceDataList"] = std::move(entries);
    player["currentLearningAbilityId"] = p.CurrentLearningAbilityId();

    Json root = Json::object();
    root["userId"] = s.UserId();
    root["rebirthCount"] = s.RebirthCount();
    root["clearedQuestIdList"] = s.ClearedQuestIdList();
    root["questCount"] = s.QuestCount();
    root["finishedTutorial"] = s.FinishedTutorial();
    root["playerSaveData"] = std::move(player);
    // A user id is never invalid UTF-8 when made by the game; replacing keeps a save writable.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SaveData SaveDataSerializer::Deserialize(std::string_view text, const std::string& source) {
    const Json root = JsonReader::Parse(text, source);
    const JsonReader r(root, source);
    if (!root.is_object()) {
        r.Fail("", "expected an object");
    }
    std::vector<std::int64_t> cleared;
    for (const JsonReader& id : r.ArrayOrEmpty("clearedQuestIdList")) {
        cleared.push_back(id.AsInt64());
    }
    return SaveData(r.StringOr("userId", ""), std::move(cleared), r.Int64Or("rebirthCount", 0),
                    r.Int64Or("questCount", 0), r.BoolOr("finishedTutorial", false),
                    ReadPlayer(r.OptionalObject("playerSaveData")));
}

}  // namespace rr
