#include "save/SaveDataRecovery.hpp"

#include <cstdint>
#include <limits>
#include <vector>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/ResourceLoader.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/services/PreferenceStore.hpp"
#include "platform/services/StorageNotices.hpp"
#include "platform/services/Uuid.hpp"
#include "rules/InvalidOperationError.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {

namespace {

// The migrated save of `text`, or the reason it cannot be used. Content faults other than a
// missing hero are not the save's fault and propagate.
std::optional<SaveData> TryLoad(const std::string& text, const std::string& source,
                                std::string& problem) {
    try {
        const SaveData save = SaveDataSerializer::Deserialize(text, source);
        const std::string heroPath = ResourceLoader::PlayerBaseDataPath(save.PlayerSaveData().Id());
        if (!GameServices::Assets().Exists(heroPath)) {
            problem = JsonReader::Where(source, "playerSaveData.id") + ": no hero " +
                      std::to_string(save.PlayerSaveData().Id()) + " (" +
                      GameServices::Assets().FileName(heroPath) + ")";
            return std::nullopt;
        }
        return SaveDataUtility::MigrateSaveData(save);
    } catch (const JsonError& e) {
        problem = e.what();
        return std::nullopt;
    }
}

// Whether `text` is well-formed UTF-8 (no stray continuation bytes, overlong forms, surrogates
// or code points past U+10FFFF).
bool IsUtf8(const std::string& text) {
    // The index advances by whole sequences, so each pass starts at a lead byte; a continuation
    // byte found there is rejected.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        // ASCII bytes stand alone and need no further check.
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must lie inside the text; a
        // sequence cut off at the end fails here before it is read.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 130 and ends
            // as 8364, which is U+20AC.
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Two-byte forms need no range check because leads C0 and C1 were already refused. For the
        // longer ones the lead alone is not enough: E0 80 80 decodes to 0 and is overlong.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// An id read out of a damaged text is kept only if storing it gives it back unchanged: valid
// UTF-8 (the serializer would replace other bytes), nothing JSON must escape.
bool IsUsableUserId(const std::string& id) {
    // Empty is refused because ReadUserId uses the empty string to mean that no id was found.
    if (id.empty() || id.size() > 256) {
        return false;
    }
    for (const char c : id) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') {
            return false;
        }
    }
    return IsUtf8(id);
}

// The checks of the stored members, as the save's reader makes them.
bool IsInt64(const Json& v) {
    return v.is_number_integer() &&
           !(v.is_number_unsigned() &&
             v.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}
bool IsCount(const Json& v, std::int64_t high) {
    return IsInt64(v) && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= high;
}
bool IsInt32(const Json& v) {
    return IsInt64(v) && v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
           v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
}
bool IsPoints(const Json& v) {
    return IsInt32(v) && v.get<std::int64_t>() >= 0;
}

// Mends the members of a save object that the reader refuses, one at a time: each takes the
// backup's value when that one is sound, or else the value a new save has. Lists lose only
// their bad elements. Names what it mended in `mended`. Without a sound hero record (its id)
// nothing can be mended: the result is empty.
std::optional<Json> Mend(const Json& stored, const Json& backup, std::vector<std::string>& mended) {
    if (!stored.is_object())
        return std::nullopt;
    const auto member = [](const Json& o, const char* name) -> const Json* {
        if (!o.is_object())
            return nullptr;
        const auto it = o.find(name);
        return it == o.end() ? nullptr : &*it;
    };
    const Json empty = Json::object();
    const Json* storedPlayer = member(stored, "playerSaveData");
    const Json* backupPlayer = member(backup, "playerSaveData");
    if (storedPlayer == nullptr || !storedPlayer->is_object())
        return std::nullopt;
    const Json* heroId = member(*storedPlayer, "id");
    if (heroId == nullptr || !IsInt64(*heroId))
        return std::nullopt;

    Json out = stored;
    // One member of `into` (a copy of `from`): kept when sound, else the backup's when sound,
    // else `fallback` (null: removed, so the reader's default applies).
    const auto mend = [&](Json& into, const Json& from, const Json* backupObject, const char* name,
                          const std::string& path, const auto& sound, const Json& fallback) {
        const Json* v = member(from, name);
        if (v == nullptr || sound(*v))
            return;
        mended.push_back(path);
        const Json* b = backupObject != nullptr ? member(*backupObject, name) : nullptr;
        if (b != nullptr && sound(*b))
            into[name] = *b;
        else if (fallback.is_null())
            into.erase(name);
        else
            into[name] = fallback;
    };
    const auto isString = [](const Json& v) { return v.is_string(); };
    const auto isBool = [](const Json& v) { return v.is_boolean(); };
    const auto isCount = [](const Json& v) { return IsCount(v, SaveDataSerializer::MaxCount); };
    const auto isExperience = [](const Json& v) {
        return IsCount(v, std::numeric_limits<std::int64_t>::max());
    };
    const auto isObject = [](const Json& v) { return v.is_object(); };
    const auto isArray = [](const Json& v) { return v.is_array(); };
    const Json none;

    mend(out, stored, &backup, "userId", "userId", isString, none);
    mend(out, stored, &backup, "rebirthCount", "rebirthCount", isCount, none);
    mend(out, stored, &backup, "clearedQuestIdList", "clearedQuestIdList", isArray, none);
    if (Json* list = out.contains("clearedQuestIdList") ? &out["clearedQuestIdList"] : nullptr) {
        Json kept = Json::array();
        for (const Json& id : *list) {
            if (IsInt64(id))
                kept.push_back(id);
        }
        if (kept.size() != list->size()) {
            mended.push_back("clearedQuestIdList");
            *list = std::move(kept);
        }
    }
    mend(out, stored, &backup, "questCount", "questCount", isCount, none);
    // A reborn hero has finished the tutorial: its death there is the first rebirth.
    const Json* rebirths = member(out, "rebirthCount");
    const bool reborn = rebirths != nullptr && IsInt64(*rebirths) && rebirths->get<std::int64_t>() > 0;
    mend(out, stored, &backup, "finishedTutorial", "finishedTutorial", isBool, Json(reborn));
    if (reborn && stored.contains("finishedTutorial") && !stored.at("finishedTutorial").is_boolean())
        out["finishedTutorial"] = true;

    Json& player = out["playerSaveData"];
    mend(player, *storedPlayer, backupPlayer, "totalExperience", "playerSaveData.totalExperience",
         isExperience, Json(1));
    mend(player, *storedPlayer, backupPlayer, "growBonousParameter",
         "playerSaveData.growBonousParameter", isObject, none);
    if (player.contains("growBonousParameter")) {
        Json& bonus = player["growBonousParameter"];
        const Json storedBonus = bonus;
        const Json* backupBonus =
            backupPlayer != nullptr ? member(*backupPlayer, "growBonousParameter") : nullptr;
        for (const char* name : {"maxHp", "attack", "defence", "magicAttack", "magicDefence"}) {
            mend(bonus, storedBonus, backupBonus, name,
                 std::string("playerSaveData.growBonousParameter.") + name,
                 [](const Json& v) { return IsInt32(v); }, Json(0));
        }
    }
    mend(player, *storedPlayer, backupPlayer, "abilityExperienceDataList",
         "playerSaveData.abilityExperienceDataList", isArray, none);
    if (player.contains("abilityExperienceDataList")) {
        // An entry keeps its ability; bad points are the backup's for that ability, or none.
        const Json* backupList =
            backupPlayer != nullptr ? member(*backupPlayer, "abilityExperienceDataList") : nullptr;
        const auto backupPoints = [&](const Json& abilityId) -> Json {
            if (backupList != nullptr && backupList->is_array()) {
                for (const Json& e : *backupList) {
                    const Json* id = member(e, "abilityId");
                    const Json* points = member(e, "abilityPoint");
                    if (id != nullptr && *id == abilityId && points != nullptr && IsPoints(*points))
                        return *points;
                }
            }
            return Json(0);
        };
        Json kept = Json::array();
        bool changed = false;
        for (const Json& e : player["abilityExperienceDataList"]) {
            const Json* id = member(e, "abilityId");
            if (id == nullptr || !IsInt64(*id)) {
                changed = true;
                continue;
            }
            Json entry = e;
            const Json* points = member(e, "abilityPoint");
            if (points != nullptr && !IsPoints(*points)) {
                entry["abilityPoint"] = backupPoints(*id);
                changed = true;
            }
            kept.push_back(std::move(entry));
        }
        if (changed) {
            mended.push_back("playerSaveData.abilityExperienceDataList");
            player["abilityExperienceDataList"] = std::move(kept);
        }
    }
    mend(player, *storedPlayer, backupPlayer, "currentLearningAbilityId",
         "playerSaveData.currentLearningAbilityId", [](const Json& v) { return IsInt64(v); },
         Json(AbilityExperienceData::EmptyAblityId));
    return out;
}

}  // namespace

std::string SaveDataRecovery::ReadUserId(const std::string& text) {
    // Unparsable text yields a value that is not an object instead of an exception, which leads to
    // the direct search below.
    const Json parsed = JsonReader::ParseOrDiscarded(text);
    if (parsed.is_object()) {
        const auto it = parsed.find("userId");
        // The type is tested before get, which would throw for a number or null.
        if (it != parsed.end() && it->is_string() && IsUsableUserId(it->get<std::string>())) {
            return it->get<std::string>();
        }
        // A text that parsed as an object is not searched again, so a "userId" nested deeper in it
        // is never taken for the player's.
        return "";
    }
    // A truncated or damaged text: look for "userId" : "..." directly.
    const std::string marker = "\"userId\"";
    // Only the first occurrence is examined; if no colon and quoted string follow it, the search
    // gives up.
    std::size_t pos = text.find(marker);
    if (pos == std::string::npos) {
        return "";
    }
    pos += marker.size();
    const auto skipSpace = [&] {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
    };
    skipSpace();
    if (pos >= text.size() || text[pos] != ':') {
        return "";
    }
    ++pos;
    skipSpace();
    if (pos >= text.size() || text[pos] != '"') {
        return "";
    }
    // The closing quote is required, so an id cut off by truncation is dropped instead of being
    // kept in part. An escaped quote would end the id early, but the backslash left before it
    // makes IsUsableUserId refuse the result.
    const std::size_t end = text.find('"', pos + 1);
    if (end == std::string::npos) {
        return "";
    }
    const std::string id = text.substr(pos + 1, end - pos - 1);
    return IsUsableUserId(id) ? id : "";
}

RecoveredSaveData SaveDataRecovery::LoadAndMigrate() {
    PreferenceStore& store = GameServices::Preferences();
    const std::optional<std::string> text = store.GetString(SaveDataUtility::Key);
    if (!text) {
        throw InvalidOperationError("No SaveData");
    }
    // Texts set aside by older versions leave the store's values (the next save drops them).
    if (const std::optional<std::string> legacy = store.GetString(LegacyBrokenKey)) {
        store.KeepAside(BrokenFile, *legacy);
        store.KeepAside(BrokenErrorFile, store.GetString(LegacyBrokenErrorKey).value_or(""));
        store.DeleteKey(LegacyBrokenKey);
        store.DeleteKey(LegacyBrokenErrorKey);
    }
    std::string problem;
    if (std::optional<SaveData> save = TryLoad(*text, "preference \"SaveData\"", problem)) {
        return RecoveredSaveData{std::move(*save), SaveDataSource::Stored, ""};
    }
    store.KeepAside(BrokenFile, *text);
    store.KeepAside(BrokenErrorFile, problem + "\n");
    StorageNotices::ReportKind(StorageNotices::KeptAside, BrokenFile);

    const std::optional<std::string> backup = store.GetBackupString(SaveDataUtility::Key);
    // A record whose hero still reads keeps all the rest: only its damaged members are mended,
    // from the backup where it can, so the player loses nothing the damage did not take.
    {
        const Json stored = JsonReader::ParseOrDiscarded(*text);
        const Json backupJson = backup ? JsonReader::ParseOrDiscarded(*backup) : Json();
        std::vector<std::string> mended;
        if (const std::optional<Json> repaired = Mend(stored, backupJson, mended);
            repaired && !mended.empty()) {
            std::string repairProblem;
            if (std::optional<SaveData> save =
                    TryLoad(repaired->dump(), "mended preference \"SaveData\"", repairProblem)) {
                std::string list;
                for (const std::string& field : mended)
                    list += (list.empty() ? "" : ", ") + field;
                StorageNotices::ReportKind(StorageNotices::Repaired, list);
                return RecoveredSaveData{std::move(*save), SaveDataSource::Repaired,
                                         problem + "; mended " + list};
            }
        }
    }
    if (backup && *backup != *text) {
        std::string backupProblem;
        if (std::optional<SaveData> save =
                TryLoad(*backup, "backup of preference \"SaveData\"", backupProblem)) {
            StorageNotices::ReportKind(StorageNotices::RecoveredFromBackup);
            return RecoveredSaveData{std::move(*save), SaveDataSource::Backup, problem};
        }
    }
    StorageNotices::ReportKind(StorageNotices::StartedAfresh);
    std::string userId = ReadUserId(*text);
    if (userId.empty() && backup) {
        userId = ReadUserId(*backup);
    }
    if (userId.empty()) {
        userId = Uuid::NewV4();
    }
    return RecoveredSaveData{SaveDataUtility::CreateInitialSaveData(userId), SaveDataSource::Fresh,
                             problem};
}

}  // namespace rr
