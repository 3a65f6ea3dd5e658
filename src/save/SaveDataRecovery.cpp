/*
 * Loads the stored save and, when it cannot be used, falls back to the store's backup and then to
 * a new save. TryLoad judges both texts by the same steps and hands back a reason on failure. A
 * failed stored text is set aside before any fallback, and a new save takes over the user id if
 * one can still be read. The result names its source and carries the stored text's problem.
 */
#include "save/SaveDataRecovery.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/ResourceLoader.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/services/PreferenceStore.hpp"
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
        // Checked before migration, so that an unknown hero id becomes a reported problem of this
        // save and the caller can go on to the next source.
        if (!GameServices::Assets().Exists(heroPath)) {
            problem = source + ": field \"playerSaveData.id\": no hero " +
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
    // A missing save is an error of the caller's state, not damage, so it throws instead of
    // starting the recovery.
    const std::optional<std::string> text = store.GetString(SaveDataUtility::Key);
    if (!text) {
        throw InvalidOperationError("No SaveData");
    }
    // Texts set aside by older versions leave the store's values (the next save drops them).
    if (const std::optional<std::string> legacy = store.GetString(LegacyBrokenKey)) {
        // Both texts are handed to KeepAside before their keys are deleted, so they are not
        // dropped from the store first.
        store.KeepAside(BrokenFile, *legacy);
        store.KeepAside(BrokenErrorFile, store.GetString(LegacyBrokenErrorKey).value_or(""));
        store.DeleteKey(LegacyBrokenKey);
        store.DeleteKey(LegacyBrokenErrorKey);
    }
    std::string problem;
    if (std::optional<SaveData> save = TryLoad(*text, "preference \"SaveData\"", problem)) {
        return RecoveredSaveData{std::move(*save), SaveDataSource::Stored, ""};
    }
    // Kept before the fallbacks are tried, whichever of them succeeds, together with the reason it
    // was refused.
    store.KeepAside(BrokenFile, *text);
    store.KeepAside(BrokenErrorFile, problem + "\n");

    const std::optional<std::string> backup = store.GetBackupString(SaveDataUtility::Key);
    // A backup equal to the stored text would be refused for the same reason, so it is not tried
    // again.
    if (backup && *backup != *text) {
        // Kept apart from problem, so the result still explains why the stored text failed even
        // when the backup fails too.
        std::string backupProblem;
        if (std::optional<SaveData> save =
                TryLoad(*backup, "backup of preference \"SaveData\"", backupProblem)) {
            return RecoveredSaveData{std::move(*save), SaveDataSource::Backup, problem};
        }
    }
    // The damaged stored text is asked first and the backup second; a new id is made only when
    // neither yields one. Progress is then lost, but the player's identity survives where
    // possible.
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
