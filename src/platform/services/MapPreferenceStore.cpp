/*
 * Answers reads and edits from maps in memory. Edits touch only the current values, so a key that
 * is overwritten or deleted can still be found in the backup.
 */
#include "platform/services/MapPreferenceStore.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/Trace.hpp"

namespace rr {

namespace {

std::optional<std::string> Find(const std::map<std::string, std::string>& values,
                                const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

bool MapPreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<std::string> MapPreferenceStore::GetString(const std::string& key) const {
    return Find(values_, key);
}

// The trace line is written before the move, which may leave `value` empty. An existing value
// under the key is replaced.
void MapPreferenceStore::SetString(const std::string& key, std::string value) {
    TraceEvent("store", Json{{"key", key}, {"value", value}});
    values_[key] = std::move(value);
}

void MapPreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

std::optional<std::string> MapPreferenceStore::GetBackupString(const std::string& key) const {
    return Find(backup_, key);
}

}  // namespace rr
