#pragma once

#include <string>

#include "platform/services/MapPreferenceStore.hpp"

namespace rr {

// A preference store in memory, for tests. It keeps what a file would hold: the values of the
// last Save() and of the save before (the backup); Restart() drops unsaved changes like a new run.
class MemoryPreferenceStore final : public MapPreferenceStore {
public:
    void Save() override;
    void KeepAside(const std::string& name, const std::string& text) override;
    // What KeepAside() kept under `name`, if anything.
    std::optional<std::string> Aside(const std::string& name) const;

    // Forgets every change since the last Save(), as a restart of the game would.
    void Restart() { values_ = saved_; }
    // How many times Save() ran.
    int SaveCount() const { return saveCount_; }
    // Sets what the previous save held, as if an older version had been saved before.
    void SetBackupString(const std::string& key, std::string value);

private:
    int saveCount_ = 0;
    Values aside_;
};

}  // namespace rr
