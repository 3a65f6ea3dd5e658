#include "platform/services/MemoryPreferenceStore.hpp"

namespace rr {

void MemoryPreferenceStore::Save() {
    backup_ = saved_;
    saved_ = values_;
    ++saveCount_;
}

void MemoryPreferenceStore::SetBackupString(const std::string& key, std::string value) {
    backup_[key] = std::move(value);
}

}  // namespace rr
