/*
 * Checks how damage numbers are shown on a pool of text labels: which label takes the next number,
 * and how a label rises and fades. The fixture builds a minimal scene with a camera, a canvas and
 * a chosen number of labels, and game time is then stepped by hand between numbers.
 */
#include "battle/DamageView.hpp"

#include <gtest/gtest.h>

#include "platform/headless/TestGame.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace rr {
namespace {

class DamageViewTest : public ::testing::Test {
protected:
    // Must run before `view` is used, as the pointer is set inside the start callback. The labels
    // are children of the canvas and join `textList` in creation order.
    void Build(int labels) {
        game.Start("damage", [this, labels](Scene& scene) {
            scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.5f;
            GameObject& canvas = scene.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& o = scene.CreateObject("Damage");
            view = &o.AddComponent<DamageView>();
            for (int i = 0; i < labels; ++i) {
                view->textList.push_back(
                    &scene.CreateWidget("Label", &canvas).AddComponent<Text>());
            }
        });
    }

    headless::TestGame game;
    DamageView* view = nullptr;
};

TEST_F(DamageViewTest, ThreeLabelsAreUsedInTurnStartingWithTheSecond) {
    Build(3);
    // The index moves on before a label is used: from 0 to 1, then 2, then round to 0 and back to
    // 1. So 13 overwrites 10 on label 1, while 11 and 12 stay on labels 2 and 0.
    const int expectedIndex[] = {1, 2, 0, 1};
    for (int n = 0; n < 4; ++n) {
        view->PlayText(10 + n);
        EXPECT_EQ(view->CurrentIndex(), expectedIndex[n]);
        EXPECT_EQ(view->textList[expectedIndex[n]]->text, std::to_string(10 + n));
        game.Step();
    }
    // The fourth number restarted the first-used label; the others keep their numbers.
    EXPECT_EQ(view->textList[2]->text, "11");
    EXPECT_EQ(view->textList[0]->text, "12");
}

TEST_F(DamageViewTest, OneLabelShowsEveryNumberAndFadesAfterHalfASecond) {
    Build(1);
    view->PlayText(7);
    Text& label = *view->textList[0];
    EXPECT_EQ(label.text, "7");
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    const float startY = label.transform().position().y;
    game.Advance(0.2f);
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);  // the fade starts at half time
    EXPECT_GT(label.transform().position().y, startY);
    // With a single label, 8 arrives while 7 is still moving, so the running animation has to
    // restart on the same label at full opacity.
    view->PlayText(8);
    EXPECT_EQ(label.text, "8");
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    // Counted from the second number, this is just past the half second; a fade still timed from
    // the first would have ended earlier.
    game.Advance(0.52f);
    EXPECT_FLOAT_EQ(label.color.a, 0.0f);
}

}  // namespace
}  // namespace rr
