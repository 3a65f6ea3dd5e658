#include "panels/BlackCover.hpp"

#include <stdexcept>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/ObjectTweens.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"

namespace rr {

void BlackCover::SetBlack() {
    animation_.Kill();
    Picture().color = blackColor;
}

void BlackCover::SetClear() {
    animation_.Kill();
    Picture().color = clearColor;
}

Tween BlackCover::BlackAnimation(float duration) {
    return AnimateTo(blackColor, duration);
}

Tween BlackCover::ClearAnimation(float duration) {
    return AnimateTo(clearColor, duration);
}

Tween BlackCover::HalfAnimation(float duration) {
    const Color opaque{0.0f, 0.0f, 0.0f, 1.0f};
    const Color transparent{0.0f, 0.0f, 0.0f, 0.0f};
    const Color half{(opaque.r + transparent.r) / 2.0f, (opaque.g + transparent.g) / 2.0f,
                     (opaque.b + transparent.b) / 2.0f, (opaque.a + transparent.a) / 2.0f};
    return AnimateTo(half, duration);
}

BlackCover& BlackCover::Create(Scene& scene, GameObject& parent, const char* name) {
    GameObject& object = scene.CreateWidget(name, &parent);
    object.transform().rectTransform()->StretchToParent();
    Image& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    BlackCover& cover = object.AddComponent<BlackCover>();
    image.color = cover.clearColor;
    return cover;
}

Image& BlackCover::Picture() const {
    if (Image* image = gameObject().GetComponent<Image>())
        return *image;
    throw std::logic_error("BlackCover on \"" + gameObject().name() +
                           "\": the object has no Image");
}

Tween BlackCover::AnimateTo(Color target, float duration) {
    Image& image = Picture();
    animation_.Kill();
    animation_ = TweenColor(image, target, duration);
    return animation_;
}

}  // namespace rr
