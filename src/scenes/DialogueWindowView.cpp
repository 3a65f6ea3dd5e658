#include "scenes/DialogueWindowView.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

// Half seen is in sight: the goddess fades in and out over a second or more.
constexpr float kSpeakerInSight = 0.5f;

}  // namespace

void DialogueWindowView::Read(SceneFields& fields) {
    label = &fields.Ref<Text>("label");
    speaker = fields.RefOr<SpriteRenderer>("speaker");
}

void DialogueWindowView::Start() {
    emptyFor_ = HideAfterEmpty;
    Show(false);
    Update(0.0f);
}

void DialogueWindowView::Update(float dt) {
    emptyFor_ = label->text.empty() ? emptyFor_ + dt : 0.0f;
    const bool speaking = emptyFor_ < HideAfterEmpty;
    const bool inSight = speaker == nullptr || speaker->color.a >= kSpeakerInSight;
    Show(speaking && inSight);
}

void DialogueWindowView::Show(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    Transform& self = transform();
    for (std::size_t i = 0; i < self.childCount(); ++i)
        self.GetChild(i).gameObject().SetActive(shown);
}

}  // namespace rr
