/*
 * Compares the button's interactable state with the one last shown and recolours picture and
 * caption only on a change. Awake must run while both still have their full colours, since later
 * colours are computed from those stored copies and so dimming does not accumulate.
 */
#include "battle/ButtonDimmer.hpp"

#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

namespace {

// Alpha is left alone, so dimming darkens without making anything more transparent.
Color Scaled(Color c, float share) {
    return Color{c.r * share, c.g * share, c.b * share, c.a};
}

}  // namespace

void ButtonDimmer::Awake() {
    if (image)
        imageColor = image->color;
    if (caption)
        captionColor = caption->color;
    shownOn = true;
}

void ButtonDimmer::Update(float) {
    // A missing button counts as off.
    const bool on = button && button->IsInteractable();
    if (on == shownOn)
        return;
    shownOn = on;
    if (image)
        image->color = on ? imageColor : Scaled(imageColor, dimmed);
    if (caption)
        caption->color = on ? captionColor : Scaled(captionColor, dimmed);
}

void ButtonDimmer::Read(SceneFields& fields) {
    button = &fields.Ref<Button>("button");
    image = &fields.Ref<Image>("image");
    caption = &fields.Ref<Text>("caption");
    dimmed = fields.FloatOr("dimmed", dimmed);
}

}  // namespace rr
