#pragma once

// Fills a DrawList from a scene: the first active camera, the active sprites in drawing order,
// then each active canvas's widget tree back to front (depth first, children in order) with the
// widget groups' alphas multiplied in and scroll views' clipping applied. Keeps its scratch
// storage, so a steady frame does not allocate. What an opaque cover hides is left out
// (OcclusionCuller).

#include <vector>

#include "platform/engine/DrawList.hpp"
#include "platform/render/OcclusionCuller.hpp"

namespace rr {

class Canvas;
class Scene;
class Transform;
struct WidgetPlacement;

class SceneRenderer {
public:
    void Render(Scene& scene, DrawList& out);

    // Whether hidden draws are left out; off, the list holds every visible-looking draw (for
    // checking that leaving them out changes no pixel).
    bool cullHidden = true;
    // Which pictures hide what lies under them (not owned; null: only solid rectangles do).
    PictureCovers* pictureCovers = nullptr;

private:
    // `alpha` and `shade` are those of the groups and pressed buttons above `t`.
    void Walk(const Transform& t, const WidgetPlacement& place, float alpha, float shade,
              bool clipped, PixelRect clip, DrawList& out);
    std::vector<Canvas*> canvases_;
    OcclusionCuller culler_;
};

}  // namespace rr
