#pragma once

// Shows whether a button takes taps: while it does not, its picture and caption are dimmed, so
// that a player sees the attack button is off during an enemy strike or between enemies.

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Button;
class Image;
class Text;

class ButtonDimmer : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene.
    Button* button = nullptr;
    Image* image = nullptr;
    Text* caption = nullptr;
    // The share of brightness left while the button is off.
    float dimmed = 0.55f;

    void Awake() override;
    void Update(float dt) override;

private:
    Color imageColor;
    Color captionColor;
    bool shownOn = true;
};

}  // namespace rr
