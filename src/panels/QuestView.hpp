#pragma once

// The quest's title card of the battle scene: a label with the quest's name.

#include "platform/scene/Component.hpp"

namespace rr {

class Quest;
class SceneFields;
class Text;

class QuestView : public Component {
public:
    // "nameText": the label.
    void Read(SceneFields& fields);

    Text* nameText = nullptr;

    void Set(const Quest& quest);
};

}  // namespace rr
