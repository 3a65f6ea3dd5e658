#include "platform/services/MemoryPreferenceStore.hpp"

namespace rr {

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<std::string> MemoryPreferenceStore::GetString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPreferenceStore::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryPreferenceStore::Save() {
    backup_ = saved_;
    saved_ = values_;
    ++saveCount_;
}

std::optional<std::string> MemoryPreferenceStore::GetBackupString(const std::string& key) const {
    const auto it = backup_.find(key);
    if (it == backup_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPreferenceStore::SetBackupString(const std::string& key, std::string value) {
    backup_[key] = std::move(value);
}

}  // namespace rr
