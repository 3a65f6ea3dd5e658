#include "panels/BlackCover.hpp"

#include <stdexcept>
#include <string>

#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"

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
    return AnimateTo(Color{0.0f, 0.0f, 0.0f, 0.5f}, duration);
}

BlackCover& BlackCover::Create(Scene& scene, GameObject& parent, const char* name) {
    GameObject& object = scene.CreateWidget(name, &parent);
    object.transform().rectTransform()->StretchToParent();
    Image& image = object.AddComponent<Image>();
    image.raycastTarget = false;
    BlackCover& cover = object.AddComponent<BlackCover>();
    // The clear colour is read from the cover, so the cover has to be added before the image can
    // be coloured.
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
    // Looked up before the kill, so a missing Image throws while the held tween is still
    // untouched.
    Image& image = Picture();
    animation_.Kill();
    animation_ = TweenColor(image, target, duration);
    return animation_;
}

}  // namespace rr
