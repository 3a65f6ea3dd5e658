#pragma once

// The root of an interface layer drawn over the world. Its widgets are laid out for the
// 1080x1920 reference and scaled uniformly to fit the game's area; one world unit on the canvas
// is one window pixel (origin bottom-left, y up), so moving a widget by the screen height in
// world units moves it off the screen. Canvases draw in sortingOrder, then creation order.
// Scene::CreateWidget for the root, then AddComponent<Canvas>().

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace rr {

class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    int sortingOrder = 0;

    // Window pixels per reference pixel.
    float scaleFactor() const { return scale_; }
    // Fits the canvas to a game area of `screen` window pixels (the engine calls this).
    void Fit(Vec2 screen);

protected:
    void OnAttached() override;

private:
    float scale_ = 1.0f;
};

}  // namespace rr
