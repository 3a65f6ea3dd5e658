#pragma once

#include <map>
#include <string>

#include "platform/services/PreferenceStore.hpp"

namespace rr {

// The part the preference stores share: the values in memory, those of the last save and those
// of the save before it (the backup). A store only has to say how Save() makes them last.
class MapPreferenceStore : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    std::optional<std::string> GetBackupString(const std::string& key) const override;

protected:
    using Values = std::map<std::string, std::string>;

    Values values_;
    Values saved_;
    Values backup_;
};

}  // namespace rr
