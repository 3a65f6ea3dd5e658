/*
 * Puts a label into one of three states: a count, the emergency text or nothing. Set and Emergency
 * write both colour and text, so they may follow each other or Hide in any order. Read has to
 * supply the label first, or Label throws.
 */
#include "panels/CountDownView.hpp"

#include <stdexcept>

#include "panels/TextFormat.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void CountDownView::Read(SceneFields& fields) {
    text = &fields.Ref<Text>("text");
    // The present colours are the fallbacks, so an entry that omits them keeps the white and red
    // defaults.
    normalColor = fields.ColorOr("normalColor", normalColor);
    emergencyColor = fields.ColorOr("emergencyColor", emergencyColor);
    countDownFormat = fields.String("countDownFormat");
    emergencyText = fields.String("emergencyText");
    // Without the entry backdrop stays null, and ShowBackdrop then does nothing.
    if (fields.Has("backdrop"))
        backdrop = &fields.ObjectRef("backdrop");
}

void CountDownView::ShowBackdrop(bool shown) {
    if (backdrop != nullptr)
        backdrop->SetActive(shown);
}

Text& CountDownView::Label() const {
    if (text == nullptr)
        throw std::logic_error("CountDownView on \"" + gameObject().name() + "\": text is not set");
    return *text;
}

void CountDownView::Set(std::int64_t count) {
    Text& label = Label();
    label.color = normalColor;
    label.text = TextFormat::Apply(countDownFormat, {std::to_string(count)});
    ShowBackdrop(true);
}

void CountDownView::Emergency() {
    Text& label = Label();
    label.color = emergencyColor;
    label.text = emergencyText;
    ShowBackdrop(true);
}

void CountDownView::Hide() {
    Label().text.clear();
    ShowBackdrop(false);
}

}  // namespace rr
