#pragma once

#include <string>
#include <vector>

namespace rr {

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
    // Adds a notice; `text` is for the player (Japanese). The same text twice is kept once.
    static void Report(std::string text);
    // The notices reported since the last Take(), oldest first; the list is empty afterwards.
    static std::vector<std::string> Take();
    // Whether any notice waits to be shown.
    static bool Pending();

private:
    static std::vector<std::string>& List();
};

}  // namespace rr
