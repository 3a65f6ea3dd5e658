#pragma once

// A picture in the world, centred on its object's world position, `size` world units large
// (times the object's world scale). Sprites draw by sortingOrder, then in creation order.

#include <string_view>

#include "platform/engine/DrawList.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class SpriteRenderer final : public Component {
public:
    static constexpr Kind kKind = Kind::SpriteRenderer;
    PictureId picture;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    Vec2 size{1.0f, 1.0f};

    void SetPicture(std::string_view reference) { picture = PictureNames::Intern(reference); }

    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new SpriteRenderer(*this));
    }
    SpriteRenderer() : Component(kKind) {}

protected:
    SpriteRenderer(const SpriteRenderer&) = default;
    void OnAttached() override;
};

}  // namespace rr
