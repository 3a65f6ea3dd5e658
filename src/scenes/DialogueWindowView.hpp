#pragma once

// The window the goddess speaks in (Prefabs/GoddessWindow): a framed window with her name on
// a plate. It watches the label her words are typed into and shows its frame and name (its
// children) while the label holds text, so every story that types her lines shows them in the
// same window without knowing of it. With a "speaker" sprite the window shows only while that
// figure is in sight: a line typed while the goddess is away is the narrator's, and stands
// on its own.

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;
class SpriteRenderer;
class Text;

class DialogueWindowView : public Component {
public:
    // How long the label may stay empty before the window goes: the stories empty it between
    // two of her lines, which must not make the window blink.
    static constexpr float HideAfterEmpty = 0.3f;

    // "label" (the Text her lines are typed into) and the optional "speaker" (a sprite).
    void Read(SceneFields& fields);

    Text* label = nullptr;
    SpriteRenderer* speaker = nullptr;

    bool Shown() const { return shown_; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void Show(bool shown);

    bool shown_ = true;
    float emptyFor_ = 0.0f;
};

}  // namespace rr
