#include "panels/StorageNoticeView.hpp"

#include <stdexcept>

#include "audio/SeManager.hpp"
#include "panels/TextFormat.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void StorageNoticeView::Read(SceneFields& fields) {
    messageText = &fields.Ref<Text>("messageText");
    closeButton = &fields.Ref<Button>("closeButton");
    fadeDuration = fields.FloatOr("fadeDuration", fadeDuration);
    separator = fields.StringOr("separator", separator);
    // Every kind the game reports needs its words: a missing one is an error in the scene file,
    // not a notice the player cannot read.
    SceneFields words = fields.Object("messages");
    for (const char* kind :
         {StorageNotices::RecoveredFromBackup, StorageNotices::StartedAfresh,
          StorageNotices::Repaired, StorageNotices::KeptAside, StorageNotices::SettingReset,
          StorageNotices::BackupUnreadable, StorageNotices::WriteRefused}) {
        messages[kind] = words.String(kind);
    }
    words.CheckAllRead();
}

std::string StorageNoticeView::Compose(const std::vector<StorageNotice>& notices) const {
    std::string text;
    for (const StorageNotice& n : notices) {
        std::string line = n.text;
        if (!n.kind.empty()) {
            const auto it = messages.find(n.kind);
            if (it == messages.end())
                throw std::logic_error("StorageNoticeView on \"" + gameObject().name() +
                                       "\": no message for the notice \"" + n.kind + "\"");
            line = TextFormat::Apply(it->second, {n.text});
        }
        text += (text.empty() ? "" : separator) + line;
    }
    return text;
}

// Taken on creation, before any Start, so that a driver starting its scene already finds the
// panel open.
void StorageNoticeView::Awake() {
    if (!StorageNotices::Pending())
        return;
    messageText->text = Compose(StorageNotices::Take());
    open_ = true;
}

void StorageNoticeView::Start() {
    if (!open_)
        return;
    AddTo(closeButton->onClick.AddListener([this] {
        if (!open_)
            return;
        open_ = false;
        if (SeManager* se = scene().FindObjectOfType<SeManager>())
            se->PlayCancel();
        Hide(fadeDuration);
    }), *this);
    Show(fadeDuration);
}

Routine StorageNoticeView::WaitUntilClosed(const Component& caller) {
    for (;;) {
        const StorageNoticeView* view = caller.scene().FindObjectOfType<StorageNoticeView>();
        if (view == nullptr || !view->IsOpen())
            co_return;
        co_await NextFrame();
    }
}

}  // namespace rr
