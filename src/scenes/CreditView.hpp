#pragma once

// One block of the credits: a heading and the names under it. The texts are authored in the
// scene; the labels start fully transparent and the block's widget group at alpha 1, so the
// credits can make each label appear and then fade the whole block out at once.

#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;
class Text;
class WidgetGroup;

class CreditView : public Component {
public:
    // "titleText" and "nameTextList" (may be empty: a heading alone).
    void Read(SceneFields& fields);

    Text& TitleText() const { return *titleText; }
    const std::vector<Text*>& NameTextList() const { return nameTextList; }
    // The widget group on the block's own object; throws std::logic_error naming the object
    // when it has none.
    WidgetGroup& Group() const;

protected:
    void Awake() override;

private:
    Text* titleText = nullptr;
    std::vector<Text*> nameTextList;
};

}  // namespace rr
