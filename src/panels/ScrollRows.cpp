#include "panels/ScrollRows.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SceneLookupError.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/ScrollView.hpp"

namespace rr {

void ScrollRowsBase::Read(SceneFields& fields) {
    scrollRect_ = &fields.Ref<ScrollView>("scrollRect");
    prefab_ = fields.String("row");
    rowStep_ = fields.Float("rowStep");
    padding_ = fields.FloatOr("padding", 0.0f);
    if (rowStep_ <= 0.0f)
        fields.Fail("rowStep", "must be above 0");
}

void ScrollRowsBase::Bind(const GameObject& owner) {
    owner_ = owner.name();
    content_ = scrollRect_ ? scrollRect_->content : nullptr;
    if (content_ == nullptr)
        throw std::logic_error("\"" + owner_ + "\": its scroll view has no content");
}

void ScrollRowsBase::Fit(std::size_t count) {
    const float viewport = scrollRect_->gameObject().transform().rectTransform()->size().y;
    // Ten rows of step 80 with padding 20 need 820; a view 1000 tall keeps the content at 1000.
    content_->SetSizeWithCurrentAnchors(
        RectTransform::Axis::Vertical,
        std::max(viewport, static_cast<float>(count) * rowStep_ + padding_));
    // Asks for the present offset again, so that a list that became shorter does not stay scrolled
    // past its end.
    scrollRect_->ScrollTo(scrollRect_->offset());
}

GameObject& ScrollRowsBase::MakeRow(std::size_t index) {
    GameObject& made = SceneFile::Instantiate(content_->scene(), prefab_, &content_->gameObject());
    made.SetName("Row" + std::to_string(index));
    RectTransform& rect = *made.transform().rectTransform();
    // With anchors and pivot at the top centre, the offset below counts from the content's top
    // edge, so rows keep their place there when Fit changes the height.
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.5f, 1.0f};
    // With padding 20 and step 80, row 2 sits at -(10 + 160) = -170.
    rect.anchoredPosition = Vec2{0.0f, -(padding_ * 0.5f + static_cast<float>(index) * rowStep_)};
    return made;
}

void ScrollRowsBase::FailNoCell(const std::type_info& cell) const {
    throw std::logic_error("\"" + owner_ + "\": row \"" + prefab_ + "\" has no " +
                           ComponentTypeName(cell));
}

}  // namespace rr
