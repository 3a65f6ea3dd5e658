#pragma once

// A developer sample of a scrolling list (scene "list_example"): one row per entry of its "rows"
// texts, made from a row prefab and stacked in the scroll view's content; a row tapped, not
// dragged, is shown as picked.

#include <string>

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;
class ScrollView;
class Text;

class ListExample : public Component {
public:
    // "list" (the ScrollView), "row" (a prefab with a Button and a "Label" Text), "rows" (their
    // texts), "rowHeight" and "gap" (canvas units), "picked" (a Text) and "pickedFormat" ({row}
    // stands for the row's text).
    void Read(SceneFields& fields);

    ScrollView* List() const { return list; }
    // The index of the last row tapped, or -1.
    int Picked() const { return picked; }

private:
    void Pick(int index, const std::string& row);

    ScrollView* list = nullptr;
    Text* pickedText = nullptr;
    std::string pickedFormat;
    int picked = -1;
};

}  // namespace rr
