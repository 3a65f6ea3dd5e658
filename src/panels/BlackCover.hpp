#pragma once

// A full-screen image above the scene that darkens and clears the picture. Its object must
// carry an Image. Every animation starts from the image's present colour and returns its tween;
// each operation first stops an animation still running, so the last call decides the colour.

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace rr {

class GameObject;
class Image;
class Scene;

class BlackCover : public Component {
public:
    Color clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color blackColor{0.0f, 0.0f, 0.0f, 1.0f};

    void SetBlack();
    void SetClear();
    Tween BlackAnimation(float duration = 1.0f);
    Tween ClearAnimation(float duration = 1.0f);
    // Towards (0, 0, 0, 0.5), halfway between opaque and transparent black, whatever the
    // authored colours are.
    Tween HalfAnimation(float duration = 1.0f);

    // A cover stretched over `parent` (a canvas or a widget under one), starting clear. The
    // image lets taps through, so a cleared cover never hides the buttons behind it.
    static BlackCover& Create(Scene& scene, GameObject& parent, const char* name = "BlackCover");

private:
    // The object's Image; throws std::logic_error naming the object when it has none.
    Image& Picture() const;
    Tween AnimateTo(Color target, float duration);

    Tween animation_;
};

}  // namespace rr
