#pragma once

// The quest's title card of the battle scene: a label with the quest's name. An emergency quest
// (a dragon) is announced rather than titled: its warning banner shows in place of the card's
// ordinary caption, whose word its name already begins with, and the alarm sounds.

#include "platform/scene/Component.hpp"

namespace rr {

class GameObject;
class Quest;
class SceneFields;
class Text;

class QuestView : public Component {
public:
    // "nameText": the label; optional "caption" and "emergencyBanner": the objects shown for an
    // ordinary and for an emergency quest.
    void Read(SceneFields& fields);

    Text* nameText = nullptr;
    GameObject* caption = nullptr;
    GameObject* emergencyBanner = nullptr;

    void Set(const Quest& quest);
};

}  // namespace rr
