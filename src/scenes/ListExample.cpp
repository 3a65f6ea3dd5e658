#include "scenes/ListExample.hpp"

#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace rr {

void ListExample::Read(SceneFields& fields) {
    list = &fields.Ref<ScrollView>("list");
    pickedText = &fields.Ref<Text>("picked");
    pickedFormat = fields.String("pickedFormat");
    const std::string row = fields.String("row");
    const std::vector<std::string> rows = fields.Strings("rows");
    const float height = fields.Float("rowHeight");
    const float gap = fields.FloatOr("gap", 0.0f);
    if (list->content == nullptr)
        fields.Fail("list", "the scroll view has no content");
    RectTransform& content = *list->content;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GameObject& made = SceneFile::Instantiate(scene(), row, &content.gameObject());
        made.SetName("Row" + std::to_string(i));
        RectTransform& rect = *made.transform().rectTransform();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2{0.5f, 1.0f};
        rect.anchoredPosition = Vec2{0.0f, -(gap + static_cast<float>(i) * (height + gap))};
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
        made.Get<Text>("Label").text = rows[i];
        AddTo(made.Get<Button>("").onClick.AddListener(
                  [this, index = static_cast<int>(i), text = rows[i]] { Pick(index, text); }),
              *this);
    }
    content.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                      gap + static_cast<float>(rows.size()) * (height + gap));
}

void ListExample::Pick(int index, const std::string& row) {
    picked = index;
    std::string shown = pickedFormat;
    const std::string key = "{row}";
    if (const std::size_t at = shown.find(key); at != std::string::npos)
        shown.replace(at, key.size(), row);
    pickedText->text = shown;
}

}  // namespace rr
