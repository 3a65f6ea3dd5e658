/*
 * Plays damage numbers on a ring of labels. Read creates the labels, Awake records their font
 * sizes and hides them, PlayText sets the next label's clock to 0, and Update advances the running
 * clocks until they reach Duration. Apply turns a clock into size, fade and screen position, then
 * ApplyOutline copies the result to the outlines. The entries of playing run parallel to textList
 * and are found by the same index.
 */
#include "battle/DamageView.hpp"

#include <algorithm>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

// An ease-in-out curve from (t0, v0) to (t1, v1) with flat ends, held outside the range.
float EaseInOutCurve(float t, float t0, float v0, float t1, float v1) {
    // Progress is clamped first, then smoothed: a quarter of the way gives about 0.156 of the
    // change. The two times must differ, as their difference is the divisor.
    const float u = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
    return v0 + (v1 - v0) * u * u * (3.0f - 2.0f * u);
}

constexpr float StartHeight = 0.5f;  // world units above the view
// Together with LabelUnit this makes a full rise of 0.15 world units.
constexpr float RiseLabelUnits = 15.0f;
constexpr float LabelUnit = 0.01f;  // world units per label unit
constexpr float StartScale = 0.75f;
constexpr float EndScale = 1.2f;

}  // namespace

void DamageView::Awake() {
    playing.assign(textList.size(), Playing{});
    for (std::size_t i = 0; i < textList.size(); ++i) {
        // Apply scales from this stored size, not from the label's current one, so the factor does
        // not build up over the frames.
        playing[i].baseFontSize = textList[i]->fontSize;
        textList[i]->color.a = 0.0f;
    }
    for (Text* outline : outlineList)
        outline->color.a = 0.0f;
}

void DamageView::PlayText(std::int32_t damage) {
    if (textList.empty())
        return;
    // A label list whose length differs from the recorded entries is registered here, before those
    // entries are indexed below.
    if (playing.size() != textList.size())
        Awake();
    // With three labels the index runs 1, 2, 0, 1.
    currentIndex = (currentIndex + 1) % static_cast<int>(textList.size());
    Text& label = *textList[static_cast<std::size_t>(currentIndex)];
    label.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    label.text = std::to_string(damage);
    playing[static_cast<std::size_t>(currentIndex)].time = 0.0f;
    // Applied at once, so that the label, already opaque, does not wait for the next Update at its
    // old place and size.
    Apply(static_cast<std::size_t>(currentIndex));
}

void DamageView::Update(float dt) {
    for (std::size_t i = 0; i < playing.size(); ++i) {
        if (playing[i].time < 0.0f)
            continue;
        playing[i].time += dt;
        Apply(i);
        // Apply has just run with its time capped at Duration, so the alpha is already 0 when the
        // clock goes idle.
        if (playing[i].time >= Duration)
            playing[i].time = -1.0f;
    }
}

void DamageView::Apply(std::size_t index) {
    Text& label = *textList[index];
    // At 0.15 s t is 0.3: the rise and growth are complete, while the fade waits until t passes
    // 0.5.
    const float t = std::min(playing[index].time, Duration) / Duration;
    const float rise = EaseInOutCurve(t, 0.0f, 0.0f, 0.3f, 1.0f) * RiseLabelUnits * LabelUnit;
    label.color.a = EaseInOutCurve(t, 0.5f, 1.0f, 1.0f, 0.0f);
    label.fontSize =
        playing[index].baseFontSize * EaseInOutCurve(t, 0.0f, StartScale, 0.3f, EndScale);

    Vec3 world = transform().position();
    world.y += StartHeight + rise;
    // The scene's camera, found once: a search looks at every component of the scene.
    if (cameraLife.expired()) {
        camera = scene().FindObjectOfType<Camera>();
        if (!camera)
            return;
        // The weak handle tells when the camera has been destroyed, so the stored pointer is
        // replaced by a new search instead of being used.
        cameraLife = camera->Lifetime();
    }
    // Interface units are window pixels with y up; the camera answers with y down.
    const Vec2 screen = camera->WorldToScreenPoint(world);
    // On a screen 1920 pixels high, a point 500 below the top becomes y = 1420.
    const Vec3 at{screen.x, scene().screenSize().y - screen.y, 0.0f};
    label.transform().SetPosition(at);
    ApplyOutline(index, at);
}

void DamageView::ApplyOutline(std::size_t index, Vec3 at) {
    const std::size_t first = index * OutlinesPerLabel;
    // A number without a full set of four outline labels is drawn plain, as when outlines are
    // turned off.
    if (first + OutlinesPerLabel > outlineList.size())
        return;
    const Text& label = *textList[index];
    // Window pixels per reference pixel: the canvas is fitted to the screen's height.
    const float d = outlineOffset * scene().screenSize().y / Canvas::ReferenceHeight;
    const Vec2 shifts[OutlinesPerLabel] = {{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}};
    for (int k = 0; k < OutlinesPerLabel; ++k) {
        Text& outline = *outlineList[first + static_cast<std::size_t>(k)];
        // Size, fade and position change as the number plays, but the text only when a new number
        // starts.
        if (outline.text != label.text)
            outline.text = label.text;
        outline.fontSize = label.fontSize;
        outline.color = Color{0.1f, 0.07f, 0.12f, label.color.a};
        outline.transform().SetPosition(Vec3{at.x + shifts[k].x, at.y + shifts[k].y, 0.0f});
    }
}

void DamageView::Read(SceneFields& fields) {
    const std::string label = fields.String("label");
    const int labels = fields.Int("labels");
    GameObject& canvas = fields.ObjectRef("canvas");
    outlineOffset = fields.FloatOr("outlineOffset", outlineOffset);
    const bool outlined = fields.BoolOr("outlines", true);
    const std::string& name = gameObject().name();
    auto place = [&](std::string labelName) -> Text* {
        GameObject& o = SceneFile::Instantiate(scene(), label, &canvas);
        o.SetName(std::move(labelName));
        Text* text = o.GetComponent<Text>();
        if (text == nullptr)
            fields.Fail("label", "prefab \"" + label + "\" has no Text");
        return text;
    };
    // The outlines first, so that the numbers draw over them.
    if (outlined) {
        for (int i = 0; i < labels; ++i) {
            // The four outlines of one number are added together, the order on which
            // ApplyOutline's index arithmetic relies.
            for (int k = 0; k < OutlinesPerLabel; ++k)
                outlineList.push_back(
                    place(name + std::to_string(i) + "Outline" + std::to_string(k)));
        }
    }
    for (int i = 0; i < labels; ++i)
        textList.push_back(place(name + std::to_string(i)));
}

}  // namespace rr
