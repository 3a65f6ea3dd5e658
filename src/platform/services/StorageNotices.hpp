#pragma once

#include <string>
#include <vector>

namespace rr {

// One thing to tell the player about the stored data.
struct StorageNotice {
    // Empty: `text` is the message itself, worded by whoever reported it (the page's bridge).
    // Otherwise one of the kinds below: the notice panel shows the message its scene authors
    // for the kind, with `text` (a file name, a setting's key) in place of {0}.
    std::string kind;
    std::string text;

    bool operator==(const StorageNotice&) const = default;
};

// What befell the player's stored data that the player must be told once, in the game's own
// voice: a save recovered from its backup, a save that could not be read and was set aside (and
// where it was kept), a write that was refused. The stores of both platforms (the preference
// file on the desktop, the page's IndexedDB glue on the web) report here as they find it; the
// game takes the list at its next calm moment (before the prologue, or in "main") and shows it.
//
// One list for the process: reports may come before any scene or service exists (the page
// reads its storage before the game starts), so it lives outside the service registry.
class StorageNotices {
public:
    // The kinds the game reports itself.
    static constexpr const char* RecoveredFromBackup = "recoveredFromBackup";
    static constexpr const char* StartedAfresh = "startedAfresh";  // nothing usable was left
    static constexpr const char* Repaired = "repaired";            // text: what was mended
    static constexpr const char* KeptAside = "keptAside";          // text: the file's name
    static constexpr const char* SettingReset = "settingReset";    // text: the setting's key
    static constexpr const char* BackupUnreadable = "backupUnreadable";  // text: the file's name
    static constexpr const char* WriteRefused = "writeRefused";

    // Adds a notice; `text` is for the player (Japanese). The same text twice is kept once.
    static void Report(std::string text);
    // Adds a notice of one of the kinds above; the same kind and text twice is kept once.
    static void ReportKind(std::string kind, std::string text = "");
    // The notices reported since the last Take(), oldest first; the list is empty afterwards.
    static std::vector<StorageNotice> Take();
    // Whether any notice waits to be shown.
    static bool Pending();

private:
    static std::vector<StorageNotice>& List();
};

}  // namespace rr
