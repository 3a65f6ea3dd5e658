/*
 * Resolves the dialog's two buttons and hands them out through accessors that throw, rather than
 * dereference null, when Read has not set them.
 */
#include "panels/YesNoView.hpp"

#include <stdexcept>
#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"

namespace rr {

namespace {

// `field` goes only into the message, to tell which of the two buttons is missing.
Button& Require(Button* button, const GameObject& owner, const char* field) {
    if (button == nullptr) {
        throw std::logic_error("YesNoView on \"" + owner.name() + "\": " + field + " is not set");
    }
    return *button;
}

}  // namespace

Button& YesNoView::YesButton() const {
    return Require(yesButton, gameObject(), "yesButton");
}

Button& YesNoView::NoButton() const {
    return Require(noButton, gameObject(), "noButton");
}

void YesNoView::Read(SceneFields& fields) {
    yesButton = &fields.Ref<Button>("yesButton");
    noButton = &fields.Ref<Button>("noButton");
}

}  // namespace rr
