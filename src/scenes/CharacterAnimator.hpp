#pragma once

// A developer tool: drives the animation player on its own object from the keyboard, to look
// at a character's states one by one. Each frame the first of these keys pressed in it acts:
// the arrows play "Down", "Up", "Right" and "Left", Q "Hit", W "Attack", Space "Default"; R, T
// and Y set the float parameter "HpRate" to 0.2, 0.4 and 0. A state the controller lacks is
// the controller's own error.

#include "platform/scene/Component.hpp"

namespace rr {

class Animator;

class CharacterAnimator : public Component {
protected:
    void Start() override;
    void Update(float dt) override;

private:
    Animator* animator = nullptr;
};

}  // namespace rr
