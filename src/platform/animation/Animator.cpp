#include "platform/animation/Animator.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/animation/AnimationController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SpriteRenderer.hpp"

namespace rr {

// time_ and frame_ are left at their defaults, so a clone of an animator halfway through a state
// begins that state again at 0 seconds.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), floats_(other.floats_) {
    controller_ = other.controller_;
    state_ = other.state_;
}

std::unique_ptr<Component> Animator::Clone() const {
    return std::unique_ptr<Component>(new Animator(*this));
}

void Animator::SetController(std::shared_ptr<const AnimationController> controller) {
    controller_ = std::move(controller);
    // Cleared before Play, so no state of the previous controller stays behind when the new one is
    // null or lacks its default state.
    state_ = nullptr;
    if (controller_)
        Play(controller_->defaultState());
}

void Animator::Play(std::string_view name) {
    const AnimationState* state = controller_ ? controller_->Find(name) : nullptr;
    // Throws before any member changes, so whatever was playing goes on.
    if (!state) {
        throw std::invalid_argument("Animator on \"" + gameObject().name() + "\": no state \"" +
                                    std::string(name) + "\" in " +
                                    (controller_ ? controller_->source() : "(no controller)"));
    }
    state_ = state;
    time_ = 0.0f;
    frame_ = 0;
    ShowFrame();
}

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : floats_) {
        if (key == name) {
            v = value;
            return;
        }
    }
    floats_.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [key, v] : floats_) {
        if (key == name)
            return v;
    }
    return 0.0f;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

void Animator::Update(float dt) {
    if (!state_)
        return;
    time_ += dt * speed;
    const auto count = static_cast<long long>(state_->frames.size());
    // The small bias keeps a frame boundary that the float sum of dt reaches only within
    // rounding on its intended frame.
    auto index = static_cast<long long>(std::floor(time_ * state_->frameRate + 1e-4f));
    // A negative speed can take time_ below zero; the first frame is held then.
    if (index < 0)
        index = 0;
    // With 4 frames at 10 per second, 0.65 s gives index 6: a looping state shows frame 6 % 4 = 2,
    // one without loop stays on frame 3.
    index = state_->loop ? index % count : std::min(index, count - 1);
    if (static_cast<int>(index) != frame_) {
        frame_ = static_cast<int>(index);
        ShowFrame();
    }
}

void Animator::ShowFrame() {
    if (!state_)
        return;
    if (SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        sprite->picture = state_->frames[static_cast<std::size_t>(frame_)];
    }
}

}  // namespace rr
