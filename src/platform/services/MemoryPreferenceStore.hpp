#pragma once

#include <map>
#include <string>

#include "platform/services/PreferenceStore.hpp"

namespace rr {

// A preference store in memory, for tests. It keeps what a file would hold: the values of the
// last Save() and of the save before (the backup); Restart() drops unsaved changes like a new run.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override;
    std::optional<std::string> GetBackupString(const std::string& key) const override;

    // Forgets every change since the last Save(), as a restart of the game would.
    void Restart() { values_ = saved_; }
    // How many times Save() ran.
    int SaveCount() const { return saveCount_; }
    // Sets what the previous save held, as if an older version had been saved before.
    void SetBackupString(const std::string& key, std::string value);

private:
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> saved_;
    std::map<std::string, std::string> backup_;
    int saveCount_ = 0;
};

}  // namespace rr
