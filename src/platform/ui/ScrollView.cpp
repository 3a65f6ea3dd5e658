#include "platform/ui/ScrollView.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rr {

float ScrollView::maxOffset() const {
    const RectTransform* viewport = transform().rectTransform();
    if (!content || !viewport)
        return 0.0f;
    return std::max(0.0f, content->size().y - viewport->size().y);
}

void ScrollView::ScrollTo(float offset) {
    offset_ = std::max(0.0f, std::min(offset, maxOffset()));
    if (content)
        content->anchoredPosition.y = offset_;
}

}  // namespace rr
