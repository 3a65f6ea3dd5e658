#pragma once

#include <optional>
#include <string>

namespace rr {

// String values under keys that last across runs. Changes live in memory until Save().
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // The text under `key`, or nothing when the key is absent.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes every value to lasting storage before returning. Throws std::runtime_error when it
    // cannot; the values in memory and the copy saved before stay as they were.
    virtual void Save() = 0;
    // The text `key` had in the store's backup copy (what was saved before the last save), if
    // the backup has the key. Lets a caller recover a value that turned out to be unusable.
    virtual std::optional<std::string> GetBackupString(const std::string& key) const = 0;
    // Keeps `text` for inspection under `name`, outside the values, so that later saves do not
    // carry it (a file of that name beside the store's own, for a file store); it replaces what
    // was kept under `name` before. `name` is a plain file name. Throws std::runtime_error when
    // it cannot be written.
    virtual void KeepAside(const std::string& name, const std::string& text) = 0;
};

}  // namespace rr
