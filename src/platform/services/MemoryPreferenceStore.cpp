/*
 * Models saving by copying whole maps from one generation to the next.
 */
#include "platform/services/MemoryPreferenceStore.hpp"

namespace rr {

void MemoryPreferenceStore::Save() {
    // The old save must move to the backup first; in the other order both copies would hold the
    // new values.
    backup_ = saved_;
    saved_ = values_;
    ++saveCount_;
}

void MemoryPreferenceStore::SetBackupString(const std::string& key, std::string value) {
    backup_[key] = std::move(value);
}

void MemoryPreferenceStore::KeepAside(const std::string& name, const std::string& text) {
    aside_[name] = text;
}

std::optional<std::string> MemoryPreferenceStore::Aside(const std::string& name) const {
    const auto it = aside_.find(name);
    if (it == aside_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace rr
