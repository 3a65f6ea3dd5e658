/*
 * Turns a save into one line of JSON text and back. Writing builds the tree from the inside out,
 * the ability entries into the player and the player into the root, then dumps it once. Reading
 * parses the text, requires an object at the root and pulls the members through JsonReader, which
 * supplies the defaults. The member names tie the two directions together: a name changed on one
 * side only reads back as its default, so the value is lost without an error.
 */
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
    // C++ leaves the order of evaluating call arguments open, so the reads are separate
    // statements; with several bad members, the one reported is then predictable.
    const std::int32_t maxHp = o->Int32Or("maxHp", 0);
    const std::int32_t attack = o->Int32Or("attack", 0);
    const std::int32_t defence = o->Int32Or("defence", 0);
    const std::int32_t magicAttack = o->Int32Or("magicAttack", 0);
    const std::int32_t magicDefence = o->Int32Or("magicDefence", 0);
    return BattleParameter(maxHp, attack, defence, magicAttack, magicDefence);
}

PlayerSaveData ReadPlayer(const std::optional<JsonReader>& o) {
    if (!o) {
        // A save without a player still reads successfully here. Whether id 0 names a hero only
        // shows when the hero is loaded.
        return PlayerSaveData(0, 0, BattleParameter(), {}, 0);
    }
    // One member a statement, in declaration order, so the first bad one is named.
    const std::int64_t id = o->Int64Or("id", 0);
    const std::int64_t totalExperience = o->Int64Or("totalExperience", 0);
    const BattleParameter bonus = ReadParameter(o->OptionalObject("growBonousParameter"));
    std::vector<AbilityExperienceData> entries;
    for (const JsonReader& e : o->ArrayOrEmpty("abilityExperienceDataList")) {
        // Read ahead of the call below so that a bad id is reported before bad points of the same
        // entry.
        const std::int64_t abilityId = e.Int64Or("abilityId", 0);
        entries.emplace_back(abilityId, e.Int32Or("abilityPoint", 0));
    }
    const std::int64_t current = o->Int64Or("currentLearningAbilityId", 0);
    return PlayerSaveData(id, totalExperience, bonus, std::move(entries), current);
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
    // Texts such as [] or 42 are valid JSON and pass the parser, so the kind of the root is
    // checked before any member is looked up.
    if (!root.is_object()) {
        r.Fail("", "expected an object");
    }
    std::string userId = r.StringOr("userId", "");
    const std::int64_t rebirthCount = r.Int64Or("rebirthCount", 0);
    std::vector<std::int64_t> cleared;
    for (const JsonReader& id : r.ArrayOrEmpty("clearedQuestIdList")) {
        // Stored order and duplicates are kept, since UpdateQuestId may append the same id more
        // than once.
        cleared.push_back(id.AsInt64());
    }
    const std::int64_t questCount = r.Int64Or("questCount", 0);
    const bool finishedTutorial = r.BoolOr("finishedTutorial", false);
    PlayerSaveData player = ReadPlayer(r.OptionalObject("playerSaveData"));
    return SaveData(std::move(userId), std::move(cleared), rebirthCount, questCount,
                    finishedTutorial, std::move(player));
}

}  // namespace rr
