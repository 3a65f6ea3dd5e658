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
// So that quick strikes read as separate numbers, each number starts at the next offset of an
// authored spread (to alternate sides), and every new number lifts the numbers still showing
// by a small step, so they stack like lines rather than pile on one spot; a heavy blow (one from the top
// of the damage roll, see SetHeavyFrom) is drawn larger and in its own colour. A number never
// sits over the panels the scene names: it is pushed off them, below a panel above it and above
// a panel below it.
//
// A number may have a dark outline so that it reads on white snow and clouds as well as on the
// road: OutlinesPerLabel labels per number, drawn below it and shifted a few pixels in the eight
// directions, which copy its text, size and fade.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class BattleParameter;
class Camera;
class RectTransform;
class SceneFields;
class Text;

class DamageView : public Component {
public:
    static constexpr float Duration = 0.5f;

    static constexpr int OutlinesPerLabel = 8;

    // The ring of labels; set by the scene.
    std::vector<Text*> textList;
    // Optional, set by the scene: OutlinesPerLabel labels for each label of textList, in its
    // order (the outline of label i is i * OutlinesPerLabel and the next ones).
    std::vector<Text*> outlineList;
    // How far the outline labels are shifted, in reference pixels.
    float outlineOffset = 6.0f;
    Color outlineColor{0.1f, 0.07f, 0.12f, 1.0f};
    // The colour of an ordinary number, and of a heavy blow with the share it is scaled by.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color heavyColor{1.0f, 0.8f, 0.2f, 1.0f};
    float heavyScale = 1.0f;
    // World offsets from the start point, one per number in turn; none: every number starts
    // at the same point.
    std::vector<Vec2> spread;
    // How far (world units) each new number lifts the ones still showing.
    float risePerStrike = 0.0f;
    // Panels no number may cover, with the gap kept to them in reference pixels.
    std::vector<const RectTransform*> keepClearOf;
    float clearance = 8.0f;

    // Places its labels on the canvas from a prefab: "labels" labels of the prefab "label" on
    // "canvas", each with OutlinesPerLabel outlines unless "outlines" is false; the colours,
    // "spread" (a list of [x, y]) and "keepClearOf" (paths of panels) as above.
    void Read(SceneFields& fields);

    // A number of at least `damage` is a heavy blow; the battle sets it from the damage roll of
    // the two fighters. By default no number is.
    void SetHeavyFrom(std::int32_t damage) { heavyFrom = damage; }
    // The least damage of the top fifth of the attacker's damage roll against the defender
    // (the roll's factor from 1.12 to 1.15), and above its lowest; no damage at all (the
    // largest integer) when the roll gives one value only.
    static std::int32_t HeavyBlowFrom(const BattleParameter& attacker,
                                      const BattleParameter& defender);
    std::int32_t HeavyFrom() const { return heavyFrom; }

    void PlayText(std::int32_t damage);

    // Index of the label used last; starts at 0, so the first number uses label 1 when there
    // are several.
    int CurrentIndex() const { return currentIndex; }
    // Whether the label at `index` shows a heavy blow.
    bool ShowsHeavy(std::size_t index) const {
        return index < playing.size() && playing[index].heavy;
    }

    void Awake() override;
    void Update(float dt) override;

private:
    struct Playing {
        float time = -1.0f;  // seconds since the number started; negative when idle
        float baseFontSize = 0.0f;
        Vec2 offset;  // from the spread, world units
        float lift = 0.0f;        // from the numbers after it, world units, eased towards...
        float liftTarget = 0.0f;  // ...this
        bool heavy = false;
    };
    void Apply(std::size_t index);
    void Show(std::size_t index, bool shown);
    Vec3 KeptClear(Vec3 at, float halfHeight) const;
    void ApplyOutline(std::size_t index, Vec3 at);

    int currentIndex = 0;
    std::size_t strikes = 0;
    std::int32_t heavyFrom = std::numeric_limits<std::int32_t>::max();
    std::vector<Playing> playing;
    const Camera* camera = nullptr;
    std::weak_ptr<const void> cameraLife;
};

}  // namespace rr
