#pragma once

// Tells the player, once, what befell the stored data (StorageNotices): a save recovered from
// its backup, a damaged file set aside, a write refused. Placed in the scenes where the game is
// calm (before the prologue, on arrival in "main"): when the scene starts with notices waiting,
// the panel fades in with all of them, one paragraph each, and fades out on its button; without
// notices it stays hidden. The words are the scene's: one message per kind of notice, with {0}
// for the file or setting it names; a notice worded by its reporter (the page) is shown as is.

#include <map>
#include <string>
#include <vector>

#include "panels/FadeInOutView.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/services/StorageNotices.hpp"

namespace rr {

class Button;
class SceneFields;
class Text;

class StorageNoticeView : public FadeInOutView {
public:
    void Read(SceneFields& fields);
    void Awake() override;
    void Start() override;

    Text* messageText = nullptr;
    Button* closeButton = nullptr;
    float fadeDuration = 0.3f;
    // The message of each kind StorageNotices reports, "{0}" for its text.
    std::map<std::string, std::string> messages;
    // Put between two notices.
    std::string separator = "\n\n";

    // The text the panel shows for `notices`.
    std::string Compose(const std::vector<StorageNotice>& notices) const;
    // Whether the panel is showing notices the player has not closed yet.
    bool IsOpen() const { return open_; }
    // Waits while the notice of `caller`'s scene (if it has one) is open, so that what the
    // scene plays next is not missed behind it.
    static Routine WaitUntilClosed(const Component& caller);

private:
    bool open_ = false;
};

}  // namespace rr
