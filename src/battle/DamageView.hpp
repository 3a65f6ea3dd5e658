#pragma once

// Floating damage numbers over a combatant. The view sits on a world object; its labels are
// interface labels, used in turn as a ring, so with n labels at most n numbers show at once and
// the next number restarts the oldest label.
//
// Each number rises, grows and fades for 0.5 s: it starts 0.5 world units above the view and
// rises by 15 label units (a hundredth of a world unit each, as on a world-space label), its
// scale goes from 0.75 to 1.2 within the first 30% of the time, and it fades out over the
// second half. The label follows the camera while it animates.
//
// A number may have a dark outline so that it reads on a pale sky as well as on the road: four
// labels per number, drawn below it and shifted a few pixels each way, which copy its text,
// size and fade.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Camera;
class SceneFields;
class Text;

class DamageView : public Component {
public:
    static constexpr float Duration = 0.5f;

    static constexpr int OutlinesPerLabel = 4;

    // The ring of labels; set by the scene.
    std::vector<Text*> textList;
    // Optional, set by the scene: OutlinesPerLabel labels for each label of textList, in its
    // order (the outline of label i is i * OutlinesPerLabel and the next three).
    std::vector<Text*> outlineList;
    // How far the outline labels are shifted, in reference pixels.
    float outlineOffset = 5.0f;

    // Places its labels on the canvas from a prefab: "labels" labels of the prefab "label" on
    // "canvas", each with OutlinesPerLabel outlines unless "outlines" is false.
    void Read(SceneFields& fields);

    void PlayText(std::int32_t damage);

    // Index of the label used last; starts at 0, so the first number uses label 1 when there
    // are several.
    int CurrentIndex() const { return currentIndex; }

    void Awake() override;
    void Update(float dt) override;

private:
    struct Playing {
        float time = -1.0f;  // seconds since the number started; negative when idle
        float baseFontSize = 0.0f;
    };
    void Apply(std::size_t index);
    void ApplyOutline(std::size_t index, Vec3 at);

    int currentIndex = 0;
    std::vector<Playing> playing;
    const Camera* camera = nullptr;
    std::weak_ptr<const void> cameraLife;
};

}  // namespace rr
