#pragma once

// A developer sample of a scrolling list (scene "list_example"): one row per entry of its "rows"
// texts, made from a row prefab and stacked in the scroll view's content; a row tapped, not
// dragged, is shown as picked.

#include <string>
#include <vector>

#include "panels/ScrollRows.hpp"
#include "platform/ui/Button.hpp"

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;
class ScrollView;
class Text;

class ListExample : public Component {
public:
    // The rows' entry (see ScrollRows: "scrollRect", "row" — a prefab with a Button and a
    // "Label" Text —, "rowStep", "padding"), "rows" (their texts), "picked" (a Text) and
    // "pickedFormat" ({row} stands for the row's text).
    void Read(SceneFields& fields);
    void Awake() override;

    ScrollView* List() const { return &rows.View(); }
    // The index of the last row tapped, or -1.
    int Picked() const { return picked; }

private:
    void Pick(int index, const std::string& row);

    ScrollRows<Button> rows;
    std::vector<std::string> texts;
    Text* pickedText = nullptr;
    std::string pickedFormat;
    int picked = -1;
};

}  // namespace rr
