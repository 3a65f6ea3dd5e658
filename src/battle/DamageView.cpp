#include "battle/DamageView.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/Json.hpp"
#include "platform/ui/Text.hpp"
#include "rules/DamageCalculator.hpp"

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
constexpr float RiseLabelUnits = 15.0f;
constexpr float LabelUnit = 0.01f;  // world units per label unit
constexpr float StartScale = 0.75f;
constexpr float EndScale = 1.2f;
// The height of a line of digits as a share of the font size.
constexpr float DigitHeight = 0.8f;
// The share of the remaining lift a number makes up per second.
constexpr float LiftRate = 30.0f;

}  // namespace

std::int32_t DamageView::HeavyBlowFrom(const BattleParameter& attacker,
                                       const BattleParameter& defender) {
    constexpr float HeavyFactor = 1.12f;
    const std::int32_t lowest = DamageCalculator::CalculateWithFactor(attacker, defender, 1.0f);
    const std::int32_t highest = DamageCalculator::CalculateWithFactor(attacker, defender, 1.15f);
    if (highest <= lowest)
        return std::numeric_limits<std::int32_t>::max();
    return std::max(lowest + 1,
                    DamageCalculator::CalculateWithFactor(attacker, defender, HeavyFactor));
}

void DamageView::Awake() {
    playing.assign(textList.size(), Playing{});
    for (std::size_t i = 0; i < textList.size(); ++i) {
        playing[i].baseFontSize = textList[i]->fontSize;
        textList[i]->color.a = 0.0f;
        Show(i, false);
    }
}

void DamageView::Show(std::size_t index, bool shown) {
    // A label at rest is switched off rather than left transparent: a fight keeps dozens of
    // them, and the frame's walk passes over switched-off ones for nothing.
    textList[index]->gameObject().SetActive(shown);
    const std::size_t first = index * OutlinesPerLabel;
    for (std::size_t k = first; k < first + OutlinesPerLabel && k < outlineList.size(); ++k) {
        if (!shown)
            outlineList[k]->color.a = 0.0f;
        outlineList[k]->gameObject().SetActive(shown);
    }
}

void DamageView::PlayText(std::int32_t damage) {
    if (textList.empty())
        return;
    if (playing.size() != textList.size())
        Awake();
    currentIndex = (currentIndex + 1) % static_cast<int>(textList.size());
    const std::size_t index = static_cast<std::size_t>(currentIndex);
    for (Playing& older : playing) {
        if (older.time >= 0.0f)
            older.liftTarget += risePerStrike;
    }
    Playing& p = playing[index];
    p.lift = p.liftTarget = 0.0f;
    p.heavy = damage >= heavyFrom;
    p.offset = spread.empty() ? Vec2{} : spread[strikes % spread.size()];
    ++strikes;
    Text& label = *textList[index];
    label.color = p.heavy ? heavyColor : color;
    label.text = std::to_string(damage);
    p.time = 0.0f;
    Show(index, true);
    Apply(index);
}

void DamageView::Update(float dt) {
    for (std::size_t i = 0; i < playing.size(); ++i) {
        if (playing[i].time < 0.0f)
            continue;
        playing[i].time += dt;
        // A lift eases in over a few frames, so a stack moves up rather than jumps.
        Playing& p = playing[i];
        p.lift += (p.liftTarget - p.lift) * std::min(1.0f, dt * LiftRate);
        Apply(i);
        if (playing[i].time >= Duration) {
            playing[i].time = -1.0f;
            Show(i, false);
        }
    }
}

void DamageView::Apply(std::size_t index) {
    Text& label = *textList[index];
    const float t = std::min(playing[index].time, Duration) / Duration;
    const float rise = EaseInOutCurve(t, 0.0f, 0.0f, 0.3f, 1.0f) * RiseLabelUnits * LabelUnit;
    label.color.a = EaseInOutCurve(t, 0.5f, 1.0f, 1.0f, 0.0f);
    const float scale = playing[index].heavy ? heavyScale : 1.0f;
    // Laid out once at its largest and drawn smaller while it grows: a new size a frame would
    // cost a new picture of the number a frame.
    label.fontSize = playing[index].baseFontSize * scale * EndScale;
    label.drawScale = EaseInOutCurve(t, 0.0f, StartScale, 0.3f, EndScale) / EndScale;

    Vec3 world = transform().position();
    world.x += playing[index].offset.x;
    world.y += StartHeight + rise + playing[index].offset.y + playing[index].lift;
    // The scene's camera, found once: a search looks at every component of the scene.
    if (cameraLife.expired()) {
        camera = scene().FindObjectOfType<Camera>();
        if (!camera)
            return;
        cameraLife = camera->Lifetime();
    }
    // Interface units are window pixels with y up; the camera answers with y down.
    const Vec2 screen = camera->WorldToScreenPoint(world);
    const float pixels = scene().screenSize().y / Canvas::ReferenceHeight;
    const Vec3 at = KeptClear(Vec3{screen.x, scene().screenSize().y - screen.y, 0.0f},
                              0.5f * DigitHeight * label.fontSize * label.drawScale * pixels);
    label.transform().SetPosition(at);
    ApplyOutline(index, at);
}

Vec3 DamageView::KeptClear(Vec3 at, float halfHeight) const {
    const float gap = clearance * scene().screenSize().y / Canvas::ReferenceHeight;
    for (const RectTransform* panel : keepClearOf) {
        const PixelRect r = panel->WorldRect();  // window pixels, y up
        const float middle = r.y + 0.5f * r.h;
        if (middle > at.y)
            at.y = std::min(at.y, r.y - gap - halfHeight);
        else
            at.y = std::max(at.y, r.y + r.h + gap + halfHeight);
    }
    return at;
}

void DamageView::ApplyOutline(std::size_t index, Vec3 at) {
    const std::size_t first = index * OutlinesPerLabel;
    if (first + OutlinesPerLabel > outlineList.size())
        return;
    const Text& label = *textList[index];
    // Window pixels per reference pixel: the canvas is fitted to the screen's height.
    const float d = outlineOffset * scene().screenSize().y / Canvas::ReferenceHeight;
    const float e = d * 0.7071f;
    const Vec2 shifts[OutlinesPerLabel] = {{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d},
                                           {-e, -e},   {e, -e},  {-e, e},   {e, e}};
    for (int k = 0; k < OutlinesPerLabel; ++k) {
        Text& outline = *outlineList[first + static_cast<std::size_t>(k)];
        if (outline.text != label.text)
            outline.text = label.text;
        outline.fontSize = label.fontSize;
        outline.drawScale = label.drawScale;
        outline.color = Color{outlineColor.r, outlineColor.g, outlineColor.b,
                              outlineColor.a * label.color.a};
        outline.transform().SetPosition(Vec3{at.x + shifts[k].x, at.y + shifts[k].y, 0.0f});
    }
}

void DamageView::Read(SceneFields& fields) {
    const std::string label = fields.String("label");
    const int labels = fields.Int("labels");
    GameObject& canvas = fields.ObjectRef("canvas");
    outlineOffset = fields.FloatOr("outlineOffset", outlineOffset);
    outlineColor = fields.ColorOr("outlineColor", outlineColor);
    color = fields.ColorOr("color", color);
    heavyColor = fields.ColorOr("heavyColor", heavyColor);
    heavyScale = fields.FloatOr("heavyScale", heavyScale);
    risePerStrike = fields.FloatOr("risePerStrike", risePerStrike);
    clearance = fields.FloatOr("clearance", clearance);
    if (const Json* list = fields.Raw("spread")) {
        if (!list->is_array())
            fields.Fail("spread", "must be a list of [x, y] offsets");
        for (const Json& step : *list) {
            if (!step.is_array() || step.size() != 2 || !step[0].is_number() ||
                !step[1].is_number())
                fields.Fail("spread", "each offset must be [x, y] in world units");
            spread.push_back(Vec2{step[0].get<float>(), step[1].get<float>()});
        }
    }
    const std::vector<GameObject*> panels =
        fields.Has("keepClearOf") ? fields.ObjectRefs("keepClearOf") : std::vector<GameObject*>{};
    for (GameObject* panel : panels) {
        const RectTransform* rect = panel->transform().rectTransform();
        if (rect == nullptr)
            fields.Fail("keepClearOf", "\"" + panel->name() + "\" is not a widget");
        keepClearOf.push_back(rect);
    }
    const bool outlined = fields.BoolOr("outlines", true);
    const std::string& name = gameObject().name();
    // The prefab is read once; the other labels are copies of the first, which is much
    // cheaper than reading it again for each of the dozens a fight holds.
    GameObject* first = nullptr;
    auto place = [&](std::string labelName) -> Text* {
        GameObject& o = first == nullptr ? SceneFile::Instantiate(scene(), label, &canvas)
                                         : scene().Instantiate(*first, &canvas);
        if (first == nullptr)
            first = &o;
        o.SetName(std::move(labelName));
        Text* text = o.GetComponent<Text>();
        if (text == nullptr)
            fields.Fail("label", "prefab \"" + label + "\" has no Text");
        return text;
    };
    // The outlines first, so that the numbers draw over them.
    if (outlined) {
        for (int i = 0; i < labels; ++i) {
            for (int k = 0; k < OutlinesPerLabel; ++k)
                outlineList.push_back(
                    place(name + std::to_string(i) + "Outline" + std::to_string(k)));
        }
    }
    for (int i = 0; i < labels; ++i)
        textList.push_back(place(name + std::to_string(i)));
}

}  // namespace rr
