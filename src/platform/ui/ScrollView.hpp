#pragma once

// A vertical scrolling area: widgets below the object draw and take taps only inside its
// rectangle, and `content` (a child's RectTransform, top-anchored) is moved by the offset.

#include "platform/scene/Component.hpp"

namespace rr {

class RectTransform;

class ScrollView final : public Component {
public:
    static constexpr Kind kKind = Kind::ScrollView;
    ScrollView() : Component(kKind) {}

    RectTransform* content = nullptr;

    // How far the content is scrolled up, in canvas units; 0 shows its top.
    float offset() const { return offset_; }
    // The largest offset: content height minus viewport height, at least 0.
    float maxOffset() const;
    // Clamps into [0, maxOffset()] and moves the content.
    void ScrollTo(float offset);

private:
    float offset_ = 0.0f;
};

}  // namespace rr
