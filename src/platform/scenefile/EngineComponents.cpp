#include "platform/scenefile/EngineComponents.hpp"

#include "platform/animation/AnimationController.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Backend.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scenefile/ComponentTypes.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr {

namespace {

void ReadCanvas(Canvas& c, SceneFields& f) {
    c.sortingOrder = f.IntOr("order", c.sortingOrder);
    // Choice gives the position of the name in this list and the cast turns it into the enum, so
    // the list must stay in the order of the RenderMode values.
    c.renderMode = static_cast<Canvas::RenderMode>(
        f.Choice("mode", {"ScreenSpace", "WorldSpace"}, static_cast<int>(c.renderMode)));
}

void ReadCamera(Camera& c, SceneFields& f) {
    c.orthographicSize = f.FloatOr("size", c.orthographicSize);
    c.backgroundColor = f.ColorOr("background", c.backgroundColor);
}

void ReadSprite(SpriteRenderer& s, SceneFields& f) {
    // PictureOr gives an empty string for an absent member; SetPicture is then not called and the
    // current picture stays.
    if (const std::string picture = f.PictureOr("picture"); !picture.empty())
        s.SetPicture(picture);
    s.color = f.ColorOr("color", s.color);
    s.sortingOrder = f.IntOr("order", s.sortingOrder);
    s.flipX = f.BoolOr("flipX", s.flipX);
    s.size = f.Vector2Or("size", s.size);
}

void ReadAnimator(Animator& a, SceneFields& f) {
    // The controller is set before the state is played, so that a state named in the same entry is
    // started on the new controller.
    if (f.Has("controller"))
        a.SetController(AnimationController::Load(f.String("controller")));
    a.speed = f.FloatOr("speed", a.speed);
    if (f.Has("state"))
        a.Play(f.String("state"));
}

void ReadAudioSource(AudioSource& a, SceneFields& f) {
    a.clip = f.StringOr("clip", a.clip);
    // Rendered while the scene loads, so that the first play does not stall.
    if (!a.clip.empty())
        a.engine().backend().Audio().Preload(a.clip);
    a.loop = f.BoolOr("loop", a.loop);
    if (f.Has("volume"))
        a.SetVolume(f.Float("volume"));
}

void ReadText(Text& t, SceneFields& f) {
    t.text = f.StringOr("text", t.text);
    t.fontSize = f.SizeOr("size", t.fontSize);
    t.color = f.ColorOr("color", t.color);
    t.alignment = f.AlignmentOr("align", t.alignment);
    t.wrap = f.BoolOr("wrap", t.wrap);
    t.shrink = f.BoolOr("shrink", t.shrink);
    t.raycastTarget = f.BoolOr("raycastTarget", t.raycastTarget);
}

void ReadImage(Image& i, SceneFields& f) {
    if (const std::string picture = f.PictureOr("picture"); !picture.empty())
        i.SetPicture(picture);
    i.color = f.ColorOr("color", i.color);
    i.fillAmount = f.FloatOr("fillAmount", i.fillAmount);
    i.raycastTarget = f.BoolOr("raycastTarget", i.raycastTarget);
}

void ReadButton(Button& b, SceneFields& f) {
    b.interactable = f.BoolOr("interactable", b.interactable);
    b.clickOnPress = f.BoolOr("clickOnPress", b.clickOnPress);
    b.cancel = f.BoolOr("cancel", b.cancel);
    if (const std::string picture = f.PictureOr("pressedPicture"); !picture.empty())
        b.pressedPicture = PictureNames::Intern(picture);
}

void ReadSlider(Slider& s, SceneFields& f) {
    // The range is set before the value, so that the value meets the authored limits and not the
    // previous ones. An absent "value" hands back whatever the slider holds once the limits are
    // set.
    s.SetMinValue(f.FloatOr("min", s.minValue()));
    s.SetMaxValue(f.FloatOr("max", s.maxValue()));
    s.SetValue(f.FloatOr("value", s.value()));
    if (f.Has("fill"))
        s.fillRect = &f.Ref<RectTransform>("fill");
}

void ReadScrollView(ScrollView& s, SceneFields& f) {
    // Without the member `content` is left as it is; a path that leads nowhere fails the load
    // instead of leaving it null.
    if (f.Has("content"))
        s.content = &f.Ref<RectTransform>("content");
}

void ReadWidgetGroup(WidgetGroup& g, SceneFields& f) {
    g.alpha = f.FloatOr("alpha", g.alpha);
    g.interactable = f.BoolOr("interactable", g.interactable);
    g.blocksRaycasts = f.BoolOr("blocksRaycasts", g.blocksRaycasts);
}

}  // namespace

// The strings are the names that scene files use, so changing one breaks the files that mention
// it. A later Add under the same name replaces the entry made here.
void RegisterEngineComponents(ComponentTypes& types) {
    types.Add<Canvas>("Canvas", &ReadCanvas);
    types.Add<Camera>("Camera", &ReadCamera);
    types.Add<SpriteRenderer>("SpriteRenderer", &ReadSprite);
    types.Add<Animator>("Animator", &ReadAnimator);
    types.Add<AudioSource>("AudioSource", &ReadAudioSource);
    types.Add<Text>("Text", &ReadText);
    types.Add<Image>("Image", &ReadImage);
    types.Add<Button>("Button", &ReadButton);
    types.Add<Slider>("Slider", &ReadSlider);
    types.Add<ScrollView>("ScrollView", &ReadScrollView);
    types.Add<WidgetGroup>("WidgetGroup", &ReadWidgetGroup);
}

}  // namespace rr
