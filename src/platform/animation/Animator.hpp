#pragma once

// Plays the named states of an AnimationController on the SpriteRenderer of its own object,
// frame by frame: frame i of a state shows from i / frameRate seconds (scaled by speed) after
// it was played. The controller's default state plays when a controller is set.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class AnimationController;
struct AnimationState;
class SpriteRenderer;

class Animator : public Component {
public:
    // Playback speed multiplier (0 pauses).
    float speed = 1.0f;

    void SetController(std::shared_ptr<const AnimationController> controller);
    const std::shared_ptr<const AnimationController>& controller() const { return controller_; }
    // Plays a state from its first frame (also when it is the state already playing). Throws
    // std::invalid_argument naming the state and the controller when it has no such state.
    void Play(std::string_view state);
    // Float parameters, kept for the game to read back; 0 for one never set.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // The playing state's name (empty without a controller) and frame index.
    const std::string& currentState() const;
    int currentFrame() const { return frame_; }
    // Seconds the state has played, scaled by speed.
    float stateTime() const { return time_; }

    void Update(float dt) override;
    std::unique_ptr<Component> Clone() const override;

    Animator() = default;

protected:
    Animator(const Animator& other);

private:
    void ShowFrame();
    std::shared_ptr<const AnimationController> controller_;
    const AnimationState* state_ = nullptr;
    float time_ = 0.0f;
    int frame_ = 0;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace rr
