#pragma once

// A picture (or, without one, a solid rectangle) filling its object's layout rectangle.

#include <string_view>

#include "platform/engine/DrawList.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Image final : public Component {
public:
    static constexpr Kind kKind = Kind::Image;
    PictureId picture;
    Color color;
    // Share of the width drawn, from the left (bars); 0..1.
    float fillAmount = 1.0f;
    // Takes taps inside its rectangle (and so hides what is behind it from them).
    bool raycastTarget = true;

    void SetPicture(std::string_view reference) { picture = PictureNames::Intern(reference); }

    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new Image(*this));
    }
    Image() : Component(kKind) {}

protected:
    Image(const Image&) = default;
};

}  // namespace rr
