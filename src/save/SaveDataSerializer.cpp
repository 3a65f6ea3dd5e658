#include "save/SaveDataSerializer.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/services/JsonReader.hpp"
#include "records/SaveData.hpp"

namespace rr {

namespace {

// A value no launch can have written: stored counts stay far below it, and the rules add to
// them without wrapping.
constexpr std::int64_t kMaxCount = SaveDataSerializer::MaxCount;

// A member that is present but null is damage, not an absent member: a damaged flag read as
// false would start the player over.
void RefuseNull(const JsonReader& r, std::string_view name) {
    if (!r.Value().is_object())
        return;
    const auto it = r.Value().find(name);
    if (it != r.Value().end() && it->is_null())
        r.Fail(name, "expected a value, found null");
}

std::int64_t CountOr(const JsonReader& r, std::string_view name, std::int64_t low,
                     std::int64_t high) {
    RefuseNull(r, name);
    const std::int64_t v = r.Int64Or(name, low);
    if (v < low || v > high)
        r.Fail(name, std::to_string(v) + " is out of range (" + std::to_string(low) + " to " +
                         std::to_string(high) + ")");
    return v;
}

std::int64_t Int64Or(const JsonReader& r, std::string_view name, std::int64_t fallback) {
    RefuseNull(r, name);
    return r.Int64Or(name, fallback);
}

std::optional<JsonReader> OptionalObject(const JsonReader& r, std::string_view name) {
    RefuseNull(r, name);
    return r.OptionalObject(name);
}

// The elements of the list `name`, read one at a time without a reader each (a save at the size
// cap holds hundreds of thousands of them); `read` gets a reader only for the element it reads.
template <class F>
void ForEachElement(const JsonReader& r, std::string_view name, F&& read) {
    RefuseNull(r, name);
    if (!r.Has(name))
        return;
    const Json& list = r.Value().at(name);
    if (!list.is_array())
        r.Fail(name, std::string("expected an array, found ") + JsonReader::KindOf(list));
    const std::string base = JsonReader::MemberPath(r.Path(), name);
    for (std::size_t i = 0; i < list.size(); ++i) {
        read(r.At(list[i], JsonReader::ElementPath(base, i)), list[i]);
    }
}

BattleParameter ReadParameter(const std::optional<JsonReader>& o) {
    if (!o) {
        return BattleParameter();
    }
    const auto read = [&](std::string_view name) {
        RefuseNull(*o, name);
        return o->Int32Or(name, 0);
    };
    const std::int32_t maxHp = read("maxHp");
    const std::int32_t attack = read("attack");
    const std::int32_t defence = read("defence");
    const std::int32_t magicAttack = read("magicAttack");
    const std::int32_t magicDefence = read("magicDefence");
    return BattleParameter(maxHp, attack, defence, magicAttack, magicDefence);
}

PlayerSaveData ReadPlayer(const std::optional<JsonReader>& o) {
    if (!o) {
        return PlayerSaveData(0, 0, BattleParameter(), {}, 0);
    }
    // One member a statement, in declaration order, so the first bad one is named.
    const std::int64_t id = Int64Or(*o, "id", 0);
    const std::int64_t totalExperience =
        CountOr(*o, "totalExperience", 0, std::numeric_limits<std::int64_t>::max());
    const BattleParameter bonus = ReadParameter(OptionalObject(*o, "growBonousParameter"));
    std::vector<AbilityExperienceData> entries;
    ForEachElement(*o, "abilityExperienceDataList", [&](const JsonReader& e, const Json& value) {
        if (!value.is_object())
            e.Fail("", "expected an object");
        const std::int64_t abilityId = Int64Or(e, "abilityId", 0);
        // Points below zero would make the results count up from there for ever.
        RefuseNull(e, "abilityPoint");
        const std::int32_t points = e.Int32Or("abilityPoint", 0);
        if (points < 0)
            e.Fail("abilityPoint", std::to_string(points) + " is out of range (0 to " +
                                       std::to_string(std::numeric_limits<std::int32_t>::max()) +
                                       ")");
        entries.emplace_back(abilityId, points);
    });
    const std::int64_t current = Int64Or(*o, "currentLearningAbilityId", 0);
    return PlayerSaveData(id, totalExperience, bonus, std::move(entries), current);
}

}  // namespace

std::string SaveDataSerializer::Serialize(const SaveData& s) {
    // Written as text, member by member in declaration order, without a tree of values: a save
    // of a long life holds long lists, and a tree costs many times their text.
    const PlayerSaveData& p = s.PlayerSaveData();
    const auto integer = [](std::string& out, std::int64_t v) { out += std::to_string(v); };
    std::string out;
    out.reserve(256 + 21 * s.ClearedQuestIdList().size() +
                48 * p.AbilityExperienceDataList().size());
    // A user id is never invalid UTF-8 when made by the game; replacing keeps a save writable.
    out += "{\"userId\":";
    out += Json(s.UserId()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ",\"rebirthCount\":";
    integer(out, s.RebirthCount());
    out += ",\"clearedQuestIdList\":[";
    for (std::size_t i = 0; i < s.ClearedQuestIdList().size(); ++i) {
        if (i > 0)
            out += ',';
        integer(out, s.ClearedQuestIdList()[i]);
    }
    out += "],\"questCount\":";
    integer(out, s.QuestCount());
    out += ",\"finishedTutorial\":";
    out += s.FinishedTutorial() ? "true" : "false";
    out += ",\"playerSaveData\":{\"id\":";
    integer(out, p.Id());
    out += ",\"totalExperience\":";
    integer(out, p.TotalExperience());
    const BattleParameter& b = p.GrowBonousParameter();
    out += ",\"growBonousParameter\":{\"maxHp\":";
    integer(out, b.MaxHp());
    out += ",\"attack\":";
    integer(out, b.Attack());
    out += ",\"defence\":";
    integer(out, b.Defence());
    out += ",\"magicAttack\":";
    integer(out, b.MagicAttack());
    out += ",\"magicDefence\":";
    integer(out, b.MagicDefence());
    out += "},\"abilityExperienceDataList\":[";
    bool first = true;
    for (const AbilityExperienceData& e : p.AbilityExperienceDataList()) {
        out += first ? "{\"abilityId\":" : ",{\"abilityId\":";
        first = false;
        integer(out, e.AbilityId());
        out += ",\"abilityPoint\":";
        integer(out, e.AbilityPoint());
        out += '}';
    }
    out += "],\"currentLearningAbilityId\":";
    integer(out, p.CurrentLearningAbilityId());
    out += "}}";
    return out;
}

SaveData SaveDataSerializer::Deserialize(std::string_view text, const std::string& source) {
    const Json root = JsonReader::Parse(text, source);
    const JsonReader r(root, source);
    if (!root.is_object()) {
        r.Fail("", "expected an object");
    }
    RefuseNull(r, "userId");
    std::string userId = r.StringOr("userId", "");
    const std::int64_t rebirthCount = CountOr(r, "rebirthCount", 0, kMaxCount);
    std::vector<std::int64_t> cleared;
    if (const auto it = root.find("clearedQuestIdList"); it != root.end() && it->is_array())
        cleared.reserve(it->size());
    ForEachElement(r, "clearedQuestIdList", [&](const JsonReader& e, const Json& value) {
        // The common case without a reader's checks; any other value fails through one.
        if (value.is_number_integer() && !value.is_number_unsigned())
            cleared.push_back(value.get<std::int64_t>());
        else
            cleared.push_back(e.AsInt64());
    });
    const std::int64_t questCount = CountOr(r, "questCount", 0, kMaxCount);
    RefuseNull(r, "finishedTutorial");
    const bool finishedTutorial = r.BoolOr("finishedTutorial", false);
    PlayerSaveData player = ReadPlayer(OptionalObject(r, "playerSaveData"));
    return SaveData(std::move(userId), std::move(cleared), rebirthCount, questCount,
                    finishedTutorial, std::move(player));
}

}  // namespace rr
