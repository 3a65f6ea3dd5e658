#pragma once

// The far scenery behind the battle (sky, mountains, hills). It sits on a child of the battle's
// camera and is laid out for the camera's reference size; while the camera zooms between the
// framings of CameraSize it is scaled along, so it stays fixed on the screen like a painted
// background far behind the road.
//
// A stage may author several sceneries, one child object each, and say which road picture
// shows which ("sceneries": [{"road": "Sprites/Roads/Snow", "scenery": "Snow"}, ...], with
// "defaultScenery" for any other road). ShowFor shows the road's scenery and hides the others.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class Camera;

class BattleBackdrop : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Set by the scene: the camera it hangs under, and the orthographic size its children are
    // laid out for.
    Camera* camera = nullptr;
    float referenceSize = 2.5f;

    struct Scenery {
        std::string road;
        std::string scenery;
    };
    std::vector<Scenery> sceneries;
    std::string defaultScenery;

    // Shows the scenery authored for the road picture `roadSprite` (the default one for a road
    // not listed) and hides the other sceneries. Without sceneries it changes nothing. Throws
    // std::logic_error naming the child when a listed scenery is not a child of the backdrop.
    void ShowFor(std::string_view roadSprite);
    // The scenery shown by the last ShowFor; empty before.
    const std::string& CurrentScenery() const { return current_; }

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    void Apply();

    std::string current_;
};

}  // namespace rr
