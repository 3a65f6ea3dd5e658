#include "platform/animation/ObjectTweens.hpp"

#include "platform/text/RichText.hpp"

#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/tween/TypedText.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {
namespace {

TweenRunner& RunnerOf(const GameObject& o) {
    return o.scene().tweens();
}

template <class T, class Target, class Get, class Set>
Tween Linked(Target& target, Get get, Set set, T end, float duration) {
    GameObject& o = target.gameObject();
    return TweenTo<T>(RunnerOf(o), get, set, end, duration).Link(o.Lifetime());
}

}  // namespace

Tween TweenPosition(Transform& t, Vec3 end, float duration) {
    return Linked<Vec3>(
        t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween TweenLocalPosition(Transform& t, Vec3 end, float duration) {
    return Linked<Vec3>(
        t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end,
        duration);
}

Tween TweenColor(SpriteRenderer& s, Color end, float duration) {
    return Linked<Color>(
        s, [&s] { return s.color; }, [&s](Color c) { s.color = c; }, end, duration);
}

Tween TweenColor(Image& s, Color end, float duration) {
    return Linked<Color>(
        s, [&s] { return s.color; }, [&s](Color c) { s.color = c; }, end, duration);
}

Tween TweenColor(Text& s, Color end, float duration) {
    return Linked<Color>(
        s, [&s] { return s.color; }, [&s](Color c) { s.color = c; }, end, duration);
}

Tween TweenAlpha(WidgetGroup& g, float end, float duration) {
    return Linked<float>(
        g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, end, duration);
}

Tween TweenValue(Slider& s, float end, float duration) {
    return Linked<float>(
        s, [&s] { return s.value(); }, [&s](float v) { s.SetValue(v); }, end, duration);
}

Tween TweenOrthographicSize(Camera& c, float end, float duration) {
    return Linked<float>(
        c, [&c] { return c.orthographicSize; }, [&c](float v) { c.orthographicSize = v; }, end,
        duration);
}

Tween TypeText(Text& label, std::string fullText, float duration) {
    GameObject& o = label.gameObject();
    return TypeText(
               RunnerOf(o), [&label](const std::string& shown) { label.text = shown; },
               std::move(fullText), duration)
        .Link(o.Lifetime());
}

Tween TypeTextAtPace(Text& label, std::string fullText, float secondsPerUnit) {
    const float duration = static_cast<float>(RichText::Utf16Length(fullText)) * secondsPerUnit;
    return TypeText(label, std::move(fullText), duration);
}

Tween JumpPosition(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
    GameObject& o = t.gameObject();
    return Jump(
               RunnerOf(o), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end,
               jumpPower, numJumps, duration)
        .Link(o.Lifetime());
}

Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    GameObject& o = t.gameObject();
    return Punch(
               RunnerOf(o), [&t] { return t.localPosition(); },
               [&t](Vec3 v) { t.SetLocalPosition(v); }, punch, duration, vibrato, elasticity)
        .Link(o.Lifetime());
}

}  // namespace rr
