/*
 * Turns key presses into animator calls through one table: Start finds the Animator on the same
 * object, and Update scans the table each frame and applies the first match.
 */
#include "scenes/CharacterAnimator.hpp"

#include <stdexcept>

#include "platform/animation/Animator.hpp"
#include "platform/engine/Input.hpp"
#include "platform/scene/GameObject.hpp"

namespace rr {

namespace {

struct KeyAction {
    Key key;
    const char* state;  // null: set "HpRate" instead
    float hpRate;
};

// In the order they are checked.
constexpr KeyAction kActions[] = {
    {Key::Down, "Down", 0.0f},     {Key::Up, "Up", 0.0f},   {Key::Right, "Right", 0.0f},
    {Key::Left, "Left", 0.0f},     {Key::Q, "Hit", 0.0f},   {Key::W, "Attack", 0.0f},
    {Key::Space, "Default", 0.0f}, {Key::R, nullptr, 0.2f}, {Key::T, nullptr, 0.4f},
    {Key::Y, nullptr, 0.0f},
};

constexpr const char* kHpRate = "HpRate";

}  // namespace

void CharacterAnimator::Start() {
    animator = gameObject().GetComponent<Animator>();
    // Failing here lets Update use the pointer without testing it.
    if (animator == nullptr)
        throw std::logic_error("CharacterAnimator on \"" + gameObject().name() +
                               "\": its object has no Animator");
}

void CharacterAnimator::Update(float dt) {
    (void)dt;
    // Table order is priority: with Down and Q pressed in the same frame, only "Down" plays,
    // because the loop returns after one action.
    for (const KeyAction& action : kActions) {
        if (!input().GetKeyDown(action.key))
            continue;
        if (action.state != nullptr)
            animator->Play(action.state);
        else
            animator->SetFloat(kHpRate, action.hpRate);
        return;
    }
}

}  // namespace rr
