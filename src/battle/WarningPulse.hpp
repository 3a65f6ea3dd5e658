#pragma once

// Makes a warning throb: the alpha of an image (a banner, a danger mark) swings between
// `lowest` and its authored alpha and back every `period` seconds, for as long as its object is
// shown, so that a threat reads as one at a glance.

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Image;
class SceneFields;

class WarningPulse : public Component {
public:
    // "image" (default: the image on this object), "lowest" and "period" as below.
    void Read(SceneFields& fields);

    Image* image = nullptr;
    // The share of the authored alpha at the trough.
    float lowest = 0.45f;
    float period = 0.8f;

    void Awake() override;
    void Update(float dt) override;

private:
    float time = 0.0f;
    float authoredAlpha = 1.0f;
};

}  // namespace rr
