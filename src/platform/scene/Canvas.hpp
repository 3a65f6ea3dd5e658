#pragma once

// The root of an interface layer drawn over the world. Its widgets are laid out for the
// 1080x1920 reference and scaled uniformly to fit the game's area; one world unit on the canvas
// is one window pixel (origin bottom-left, y up), so moving a widget by the screen height in
// world units moves it off the screen. Canvases draw in sortingOrder, then creation order.
// Scene::CreateWidget for the root, then AddComponent<Canvas>().
//
// The screen's safe area (clear of notches and rounded corners) is set once for the process
// (SetSafeArea, in window pixels; none by default). A screen-space canvas still covers the whole
// screen, but its children resolve a fixed anchor inside the safe area: a widget anchored to the
// bottom edge sits above the bottom inset, one stretched along an axis (a backdrop, a cover)
// still spans the whole screen along it; and the reference layout is scaled to fit the safe area.
//
// A WorldSpace canvas instead stands in the world like any object (labels over a combatant):
// the author sets its position, scale (world units per canvas unit) and size, and it is seen
// through the scene's camera, still drawn above the sprites.

#include <vector>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

// Distances from the screen's edges, in window pixels.
struct ScreenInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

class Canvas final : public Component {
public:
    static constexpr Kind kKind = Kind::Canvas;
    Canvas() : Component(kKind) {}

    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    enum class RenderMode { ScreenSpace, WorldSpace };

    int sortingOrder = 0;
    // A screen-space canvas is fitted to the screen every frame; a world-space one is left as
    // its author placed it.
    RenderMode renderMode = RenderMode::ScreenSpace;

    // Window pixels per reference pixel.
    float scaleFactor() const { return scale_; }
    // Fits the canvas to a game area of `screen` window pixels (the engine calls this).
    void Fit(Vec2 screen);
    // The safe area inside a screen-space canvas's rectangle, in the same units and frame as its
    // RectTransform's rect(); the whole rectangle without insets.
    PixelRect safeRect() const { return safe_; }

    // The safe area of the screen for every canvas from their next Fit; insets that leave no
    // room are cut to the screen.
    static void SetSafeArea(ScreenInsets insets) { safeArea_ = insets; }
    static ScreenInsets SafeArea() { return safeArea_; }

    // The active canvases of `scene` in drawing order (sortingOrder, then creation).
    static void SortedCanvases(const Scene& scene, std::vector<Canvas*>& out);

protected:
    void OnAttached() override;

private:
    float scale_ = 1.0f;
    PixelRect safe_;
    static inline ScreenInsets safeArea_;
};

}  // namespace rr
