#include "battle/DamageView.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/TestGame.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "records/BattleParameter.hpp"
#include "rules/DamageCalculator.hpp"

namespace rr {
namespace {

class DamageViewTest : public ::testing::Test {
protected:
    void Build(int labels) {
        game.Start("damage", [this, labels](Scene& scene) {
            scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.5f;
            GameObject& canvas = scene.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            canvasObject = &canvas;
            GameObject& o = scene.CreateObject("Damage");
            view = &o.AddComponent<DamageView>();
            for (int i = 0; i < labels; ++i) {
                view->textList.push_back(
                    &scene.CreateWidget("Label", &canvas).AddComponent<Text>());
            }
        });
    }

    // A label's centre on the canvas (window pixels, y up).
    Vec3 At(int index) const { return view->textList[index]->transform().position(); }

    headless::TestGame game;
    DamageView* view = nullptr;
    GameObject* canvasObject = nullptr;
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

// At ten taps a second five numbers are up at once: each new one lifts those still showing and
// starts on the other side, so no two sit on one spot.
TEST_F(DamageViewTest, QuickNumbersStackApartOnAlternateSides) {
    Build(5);
    view->spread = {{-0.2f, 0.0f}, {0.2f, 0.0f}};
    view->risePerStrike = 0.17f;
    for (int n = 0; n < 5; ++n) {
        view->PlayText(20 + n);
        game.Advance(0.1f);
    }
    // Labels 1, 2, 3, 4, 0 hold the numbers from oldest to newest.
    const int order[] = {1, 2, 3, 4, 0};
    const float pixelsPerUnit = 1920.0f / 5.0f;  // a camera of size 2.5 on the reference screen
    for (int k = 1; k < 5; ++k) {
        SCOPED_TRACE(k);
        const Vec3 older = At(order[k - 1]);
        const Vec3 newer = At(order[k]);
        EXPECT_GT(older.y - newer.y, 0.1f * pixelsPerUnit) << "lifted above the next number";
        EXPECT_NEAR(std::abs(older.x - newer.x), 0.4f * pixelsPerUnit, 1.0f)
            << "on the other side";
    }
}

// Dealt and taken damage have their own colours; a heavy blow is larger and in its own colour,
// and what counts as heavy follows the damage roll of the two fighters.
TEST_F(DamageViewTest, AHeavyBlowIsLargerAndInItsOwnColour) {
    Build(2);
    view->color = Color{1.0f, 0.95f, 0.75f, 1.0f};
    view->heavyColor = Color{1.0f, 0.6f, 0.1f, 1.0f};
    view->heavyScale = 1.5f;
    view->SetHeavyFrom(30);
    view->PlayText(29);
    game.Step();
    view->PlayText(30);
    const Text& ordinary = *view->textList[1];
    const Text& heavy = *view->textList[0];
    EXPECT_FALSE(view->ShowsHeavy(1));
    EXPECT_TRUE(view->ShowsHeavy(0));
    EXPECT_FLOAT_EQ(ordinary.color.b, 0.75f);
    EXPECT_FLOAT_EQ(heavy.color.g, 0.6f);
    game.Advance(0.3f);  // both at their full size, before the fade
    EXPECT_NEAR(heavy.fontSize / ordinary.fontSize, 1.5f, 0.01f);
}

// A number grows as it appears and then holds its size, laid out at one size all along (a new
// size each frame would be a new picture of it each frame).
TEST_F(DamageViewTest, ANumberGrowsAtOneLaidOutSizeAndEndsAtItFullyDrawn) {
    Build(1);
    view->PlayText(42);
    const Text& label = *view->textList[0];
    const float laidOut = label.fontSize;
    float shown = label.fontSize * label.drawScale;
    EXPECT_LT(label.drawScale, 0.7f);  // starts small
    for (int frame = 0; frame < 12; ++frame) {
        game.Step();
        EXPECT_EQ(label.fontSize, laidOut) << "frame " << frame;
        EXPECT_GE(label.fontSize * label.drawScale, shown) << "frame " << frame;
        shown = label.fontSize * label.drawScale;
    }
    game.Advance(0.1f);
    EXPECT_FLOAT_EQ(label.drawScale, 1.0f);  // at its full size it is drawn as laid out
}

struct RollCase {
    const char* what;
    BattleParameter attacker;
    BattleParameter defender;
};

TEST(DamageViewHeavyBlowTest, HeavyIsTheTopFifthOfTheRollAndNeverTheWholeRoll) {
    const RollCase cases[] = {
        {"wide roll", BattleParameter(100, 200, 0, 0, 0), BattleParameter(100, 0, 40, 0, 0)},
        {"magic", BattleParameter(100, 0, 0, 300, 0), BattleParameter(100, 0, 0, 0, 20)},
        {"two values", BattleParameter(100, 10, 0, 0, 0), BattleParameter(100, 0, 4, 0, 0)},
        {"one value", BattleParameter(100, 4, 0, 4, 0), BattleParameter(100, 0, 0, 0, 0)},
        {"no damage", BattleParameter(100, 0, 0, 0, 0), BattleParameter(100, 0, 9, 0, 9)},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t lowest =
            DamageCalculator::CalculateWithFactor(c.attacker, c.defender, 1.0f);
        const std::int32_t highest =
            DamageCalculator::CalculateWithFactor(c.attacker, c.defender, 1.15f);
        const std::int32_t from = DamageView::HeavyBlowFrom(c.attacker, c.defender);
        if (highest == lowest) {
            EXPECT_EQ(from, std::numeric_limits<std::int32_t>::max()) << "nothing is heavy";
            continue;
        }
        EXPECT_GT(from, lowest);
        EXPECT_LE(from, highest);
        // Every factor of the top fifth gives a heavy number, and none below 1.1 does.
        for (float f = 1.12f; f <= 1.15f; f += 0.005f)
            EXPECT_GE(DamageCalculator::CalculateWithFactor(c.attacker, c.defender, f), from);
        if (highest - lowest > 10) {
            EXPECT_LT(DamageCalculator::CalculateWithFactor(c.attacker, c.defender, 1.1f), from);
        }
    }
}

// A number is pushed off a panel rather than drawn over its border.
TEST_F(DamageViewTest, ANumberKeepsClearOfThePanels) {
    Build(1);
    GameObject& panel = game.scene().CreateWidget("Panel", canvasObject);
    RectTransform& rect = *panel.transform().rectTransform();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {1000.0f, 900.0f};  // reaches down past the view's numbers
    rect.anchoredPosition = {0.0f, 0.0f};
    view->keepClearOf = {&rect};
    view->clearance = 8.0f;
    view->PlayText(123);
    for (int frame = 0; frame < 30; ++frame) {
        const Text& label = *view->textList[0];
        const float halfHeight = 0.4f * label.fontSize * label.drawScale;
        const PixelRect r = rect.WorldRect();
        EXPECT_LE(At(0).y + halfHeight, r.y) << "frame " << frame;
        game.Step();
    }
}

}  // namespace
}  // namespace rr
